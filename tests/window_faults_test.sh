#!/usr/bin/env bash
# What the window shell must get right beyond a 24-bit screen at scale 1, on private X servers,
# for the window that OLT_WINDOW_BACKEND names (x11 or sdl): every scale on screens of 15, 16,
# 24 and 30 bits; Ctrl letters and the number row under layouts without Latin letters or
# digits; a window destroyed by another program; --fullscreen with no window manager; the lines
# on stderr; the server going away while the window opens; a display's screen number; screens
# smaller than the picture.
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/window_faults_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_faults_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_faults
source "$here/x11/window_session.sh"
need setxkbmap x11-xkb-utils
need xwininfo x11-utils
backend=${OLT_WINDOW_BACKEND:?set OLT_WINDOW_BACKEND to x11 or sdl}
test_name=window_faults_$backend

stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

# Fails unless the file holds exactly one line, and it is olt's and matches the pattern.
expect_one_line() {  # file pattern label
  local lines
  lines=$(wc -l <"$1")
  if [ "$lines" -ne 1 ] || ! grep -q "^olt: $2" "$1"; then
    fail "$3: stderr should be one olt line matching '$2', it is: $(cat "$1")"
  fi
}

headless '{Enter}' "$work/menu.png"
headless '{Enter}{Enter}{Enter}{Enter}' "$work/prompt.png"

# --- Every scale on every depth the window draws ------------------------------------------------
# 15 and 16 bits hold 5 or 6 bits a channel: the palette comes back a few steps off, and the
# screen grab reads black there as 8 steps up. The X11 window draws 24 and 30 bits and leaves
# the others to SDL, saying so only when asked for by name.
for depth in 15 16 24 30; do
  start_xvfb 2560x1920 "$depth"
  fuzz=0
  [ "$depth" -lt 24 ] && fuzz=4
  if [ "$backend" = x11 ] && [ "$depth" -lt 24 ]; then
    timeout 10 "$olt" --scale 2 >/dev/null 2>"$work/depth.err"
    status=$?
    [ "$status" -eq 1 ] || fail "the X11 window on $depth bits ended with $status, not 1"
    expect_one_line "$work/depth.err" "the X11 window needs a 24- or 30-bit TrueColor display" \
      "the X11 window asked for on $depth bits"
    # Left to choose, olt falls back to SDL's window, which draws there without a word.
    : >"$work/olt.err"
    launch=(env -u OLT_WINDOW_BACKEND)
    if start_window --scale 2; then
      keys Return
      convert "$work/menu.png" -scale 200% "$work/menu_scaled.png"
      expect_picture window "$work/menu_scaled.png" "fallback_depth${depth}" "$fuzz"
      [ -s "$work/olt.err" ] && fail "falling back to SDL on $depth bits, olt said: $(cat "$work/olt.err")"
    fi
    launch=()
    stop_window
    stop_xvfb
    continue
  fi
  for scale in 1 2 3 4; do
    if start_window --scale "$scale"; then
      keys Return
      convert "$work/menu.png" -scale "$((scale * 100))%" "$work/menu_scaled.png"
      expect_picture window "$work/menu_scaled.png" "depth${depth}_scale${scale}" "$fuzz"
    fi
    stop_window
  done
  [ -s "$work/olt.err" ] && fail "on $depth bits olt said: $(cat "$work/olt.err")"
  : >"$work/olt.err"
  stop_xvfb
done

# On 8 bits no window can draw: one line says so, whichever window was tried first.
start_xvfb 1024x768 8
env -u OLT_WINDOW_BACKEND timeout 10 "$olt" --scale 1 >/dev/null 2>"$work/depth8.err"
status=$?
[ "$status" -eq 1 ] || fail "on an 8-bit screen olt ended with status $status, not 1"
expect_one_line "$work/depth8.err" "the window on X display '$DISPLAY' cannot be drawn: " "8 bits"
stop_xvfb

# --- Keys by their place: a Russian-only layout's Ctrl+A, a Lithuanian number row --------------
start_xvfb 1024x768
headless '{Enter}{Enter}{Enter}{Enter}123{Ctrl-A}17{Enter}' "$work/cleared.png"
headless '{Enter}{Enter}{Enter}{Enter}123' "$work/typed.png"
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt
  setxkbmap ru
  # On the Russian layout the A key is Cyrillic ef: Ctrl with it still clears the line.
  keys 1 2 3 ctrl+Cyrillic_ef 1 7 Return
  expect_picture window "$work/cleared.png" russian_ctrl_a
fi
stop_window
setxkbmap us
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt_again
  setxkbmap lt
  # The Lithuanian number row types ą č ę where the keys say 1 2 3.
  keys aogonek ccaron eogonek
  expect_picture window "$work/typed.png" lithuanian_number_row
fi
stop_window
setxkbmap us

# --- A window that another program destroys ends the run: the lost display's status, one line -
if start_window --scale 1; then
  keys Return
  expect_picture window "$work/menu.png" before_destroyed
  : >"$work/olt.err"
  xdotool windowclose "$window"
  expect_exit 5 "the window destroyed by another program"
  expect_one_line "$work/olt.err" "the window was destroyed by another program" "destroyed window"
fi
stop_window
stop_xvfb

# --- --fullscreen with no window manager: the whole picture inside the window ------------------
start_xvfb 1600x1200
: >"$work/olt.err"
if start_window --fullscreen; then
  keys Return
  expect_picture fitted "$work/menu.png" bare_started_full_screen
  # Hidden and shown again many times, it still answers at once.
  for _ in $(seq 20); do
    xdotool windowunmap --sync "$window"
    xdotool windowmap --sync "$window"
  done
  xdotool windowfocus --sync "$window"
  keys Down
  headless '{Enter}{Down}' "$work/menu_down.png"
  fit_to_window "$work/menu_down.png" "$work/menu_down_fitted.png"
  expect_picture window "$work/menu_down_fitted.png" after_unmap_map
  kill -TERM "$olt_pid"
  expect_exit 143 "SIGTERM after hiding and showing"
fi
stop_window
stop_xvfb

# --- The server going away while the window opens: olt's one line, never Xlib's ----------------
# The server's number is one apart from those other tests' servers get, as olt may connect only
# after the server has gone.
xvfb_apart=1
for run in 1 2 3 4 5 6; do
  start_xvfb 1024x768
  "$olt" --scale 1 >/dev/null 2>"$work/opening.err" &
  olt_pid=$!
  # A little later each run, so that the server goes at different points of the opening.
  sleep "0.0$((run * 15))"
  stop_xvfb
  wait "$olt_pid"
  status=$?
  olt_pid=
  case $status in
    1 | 5) ;;
    *) fail "the server gone while opening (run $run): status $status, not 1 or 5" ;;
  esac
  if [ "$(wc -l <"$work/opening.err")" -ne 1 ] || grep -qv '^olt: ' "$work/opening.err"; then
    fail "the server gone while opening (run $run): stderr is not one olt line: $(cat "$work/opening.err")"
  fi
done

# --- DISPLAY=:N.1 opens the window on the second screen ------------------------------------------
xvfb_apart=
xvfb_screens=(1024x768x24)
start_xvfb 800x600
xvfb_screens=()
two_screens=$DISPLAY
DISPLAY="$two_screens.1" "$olt" --scale 1 2>>"$work/olt.err" &
olt_pid=$!
olt_on_screen() { DISPLAY="$two_screens.$1" xwininfo -root -tree 2>/dev/null | grep -q '"OLT"'; }
wait_until 20 "$olt_pid" olt_on_screen 1 || fail "DISPLAY=$two_screens.1: no window titled OLT on screen 1"
DISPLAY="$two_screens.0" xwininfo -root -tree 2>/dev/null | grep -q '"OLT"' &&
  fail "DISPLAY=$two_screens.1: the window opened on screen 0"
stop_window
stop_xvfb

# --- Screens smaller than the picture: the window fits the screen and shows the picture's middle
for size in 640x400 320x240; do
  start_xvfb "$size"
  if start_window; then
    keys Return
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -le "${size%x*}" ] && [ "$HEIGHT" -le "${size#*x}" ] ||
      fail "on a $size screen the window is ${WIDTH}x${HEIGHT}"
    convert "$work/menu.png" -gravity center -crop "${WIDTH}x${HEIGHT}+0+0" +repage \
      "$work/menu_middle.png"
    expect_picture window "$work/menu_middle.png" "small_screen_$size"
  fi
  stop_window
  stop_xvfb
done

# --- No thread to be had for the window's signals: out of memory's one line, never an abort ----
# Run as a user of its own with a limit of one process, the program cannot start a thread.
if [ "$backend" = sdl ]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  if [ "$(id -u)" -eq 0 ] && "${as_nobody[@]}" "$olt" --version >/dev/null 2>&1; then
    start_xvfb 1024x768
    timeout 60 "${as_nobody[@]}" bash -c 'ulimit -u 1 && exec "$0"' "$olt" >/dev/null \
      2>"$work/threads.err"
    status=$?
    [ "$status" -eq 6 ] || fail "the SDL window without a thread ended with $status, not 6"
    expect_one_line "$work/threads.err" "out of memory$" "the SDL window without a thread"
    stop_xvfb
  else
    echo "skipped: the SDL window without a thread (needs root to run as a user of its own)"
  fi
fi

finish
