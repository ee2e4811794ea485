#!/usr/bin/env bash
# The program in a real window on a private X server: what the window shows must be, pixel for
# pixel, the headless frame of the same keys (at the window's scale, centred on black); EXIT,
# closing the window and Ctrl-Break end it with their statuses; with no display it exits with 1.
#   bash tests/real_window_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/real_window_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "real_window_test: $1 is missing: install the Debian package $2" \
      "(scripts/install-deps.sh test does)" >&2
    exit 1
  fi
}
need Xvfb xvfb
need xdotool xdotool
need import imagemagick
need compare imagemagick
need convert imagemagick
need g++ g++

work=$(mktemp -d)
xvfb_pid=
olt_pid=
cleanup() {
  [ -n "$olt_pid" ] && kill "$olt_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! g++ -O1 -o "$work/close_window" "$here/x11/close_window.cpp" -lX11 2>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  echo "real_window_test: cannot build the X helper: install the Debian package libx11-dev" >&2
  exit 1
fi

# --- A private X server on a free display number -----------------------------------------------
# -displayfd makes Xvfb pick a free number and write it once the server answers.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log" >&2
  echo "real_window_test: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
unset SDL_VIDEODRIVER SDL_FRAMEBUFFER_ACCELERATION WAYLAND_DISPLAY

# --- Helpers -----------------------------------------------------------------------------------
window=
start_window() {  # olt options...
  "$olt" "$@" 2>>"$work/olt.err" &
  olt_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^OLT$' 2>/dev/null | head -1)
  if [ -z "$window" ]; then
    fail "no window titled OLT appeared for: olt $*"
    return 1
  fi
  xdotool windowfocus --sync "$window"
}

keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }

headless() {  # script output.png
  "$olt" --headless --keys "$1" --screenshot "$2"
  local status=$?
  [ "$status" -eq 3 ] || fail "headless run of '$1' ended with $status, not 3 (waiting for a key)"
}

# Waits until the window shows the expected picture; on failure keeps the shot to look at.
expect_picture() {  # expected.png label
  local ae=
  for _ in $(seq 50); do
    import -window "$window" "$work/shot.png" 2>/dev/null &&
      ae=$(compare -metric AE "$work/shot.png" "$1" null: 2>&1)
    [ "$ae" = 0 ] && return 0
    sleep 0.1
  done
  cp "$work/shot.png" "real_window_$2.png" 2>/dev/null
  cp "$1" "real_window_$2_expected.png" 2>/dev/null
  fail "$2: the window differs from the headless frame ($ae pixels; see real_window_$2.png)"
}

expect_exit() {  # status label
  for _ in $(seq 100); do
    kill -0 "$olt_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$olt_pid" 2>/dev/null; then
    fail "$2: olt is still running"
    kill "$olt_pid"
  fi
  wait "$olt_pid"
  local status=$?
  olt_pid=
  [ "$status" -eq "$1" ] || fail "$2: olt ended with status $status, not $1"
}

# --- Menus at scale 1, then the picture follows resizes, then EXIT ----------------------------
headless '{Enter}{Down}{Down}{Up}' "$work/menu.png"
convert "$work/menu.png" -background black -gravity center -extent 1000x700 "$work/menu_1000x700.png"
convert "$work/menu.png" -scale 200% -background black -gravity center -extent 1300x1000 \
  "$work/menu_1300x1000.png"
if start_window --scale 1; then
  keys Return Down Down Up
  expect_picture "$work/menu.png" scale1_menu
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1000 700
  expect_picture "$work/menu_1000x700.png" resized_scale1
  xdotool windowsize --sync "$window" 1300 1000
  expect_picture "$work/menu_1300x1000.png" resized_scale2
  keys Down Down Down Return  # from CALCULATION down to EXIT
  expect_exit 0 "EXIT chosen"
fi

# --- The largest scale that fits the desktop, Russian, Cyrillic typed; then Ctrl-Break --------
road='{Left}{Enter}{Enter}{Enter}{Enter}12 Жё'
headless "$road" "$work/russian.png"
convert "$work/russian.png" -scale 200% "$work/russian_x2.png"
if start_window; then
  keys Left Return Return Return Return
  type_text '12 Жё'
  expect_picture "$work/russian_x2.png" default_scale_russian
  keys ctrl+Pause
  expect_exit 255 "Ctrl-Break"
fi

# --- Closing the window, while the opening picture runs and while a menu waits ----------------
for before in "" "Return"; do
  if start_window --scale 1; then
    [ -n "$before" ] && keys $before && sleep 0.3
    "$work/close_window" "$window"
    expect_exit 0 "window closed after keys '${before}'"
  fi
done

# --- No display at all -------------------------------------------------------------------------
for args in "" "--scale 2"; do
  env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY timeout 10 "$olt" $args \
    >/dev/null 2>"$work/nodisplay.err"
  status=$?
  [ "$status" -eq 1 ] || fail "with no display, 'olt $args' ended with status $status, not 1"
  grep -q "no display could be opened" "$work/nodisplay.err" ||
    fail "with no display, 'olt $args' did not say so on stderr"
done

if [ "$failures" -ne 0 ]; then
  [ -s "$work/olt.err" ] && { echo "olt's stderr:" >&2; cat "$work/olt.err" >&2; }
  exit 1
fi
echo "real_window_test: all checks passed"
