#!/usr/bin/env bash
# Full screen on a private X server with a window manager (without one, X windows never change
# size for it): `olt --fullscreen` and Alt+Enter cover the whole screen with the headless frame at
# the largest integer scale, centred on black; keys still reach the program while full screen;
# Alt+Enter again gives back the window it left.
#   bash tests/fullscreen_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/fullscreen_test.sh PATH_TO_OLT}

need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "fullscreen_test: $1 is missing: install the Debian package $2" \
      "(scripts/install-deps.sh test does)" >&2
    exit 1
  fi
}
need Xvfb xvfb
need xdotool xdotool
need evilwm evilwm
need import imagemagick
need compare imagemagick
need convert imagemagick

screen_w=1600
screen_h=1200
full_scale=2  # the largest integer scale of 640 x 480 that fits the screen

work=$(mktemp -d)
xvfb_pid=
wm_pid=
olt_pid=
cleanup() {
  [ -n "$olt_pid" ] && kill "$olt_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- A private X server on a free display number, and a window manager on it ------------------
Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log" >&2
  echo "fullscreen_test: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -1 "$work/display")"
unset SDL_VIDEODRIVER SDL_FRAMEBUFFER_ACCELERATION WAYLAND_DISPLAY

# HOME points at an empty folder so that no one's own window manager settings take part; the
# font is the one that every X server has built in.
HOME="$work" evilwm --fn fixed 2>"$work/wm.log" &
wm_pid=$!
# The manager has taken over once the root window carries its EWMH desktop count.
for _ in $(seq 200); do
  xdotool get_num_desktops >/dev/null 2>&1 && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if ! xdotool get_num_desktops >/dev/null 2>&1; then
  cat "$work/wm.log" >&2
  echo "fullscreen_test: the window manager evilwm did not start" >&2
  exit 1
fi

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

# Polls are bounded by time rather than by tries, as a screen grab alone takes a good part of
# a second on a busy machine.
patience_us=8000000
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# Waits until the window has the given size (and, if given, position); true when it has.
wait_geometry() {  # width height [x y] label
  local want_x='' want_y='' label
  if [ $# -eq 5 ]; then want_x=$3 want_y=$4 label=$5; else label=$3; fi
  local WIDTH='' HEIGHT='' X='' Y='' end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(WIDTH|HEIGHT|X|Y)=[0-9-]+$')"
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] &&
      { [ -z "$want_x" ] || { [ "$X" = "$want_x" ] && [ "$Y" = "$want_y" ]; }; }; then
      return 0
    fi
    sleep 0.1
  done
  fail "$label: the window is ${WIDTH:-?}x${HEIGHT:-?} at ${X:-?},${Y:-?}, not $1x$2${want_x:+ at $want_x,$want_y}"
  return 1
}
wait_fullscreen() { wait_geometry "$screen_w" "$screen_h" 0 0 "$1"; }

headless() {  # script output.png
  "$olt" --headless --keys "$1" --screenshot "$2"
  local status=$?
  [ "$status" -eq 3 ] || fail "headless run of '$1' ended with $status, not 3 (waiting for a key)"
}

# The frame as the whole screen should show it: scaled up pixel for pixel, centred on black.
full_screen_of() {  # frame.png output.png
  convert "$1" -sample "$((full_scale * 100))%" -background black -gravity center \
    -extent "${screen_w}x${screen_h}" "$2"
}

# Waits until the window (or the whole screen, for "root") shows the expected picture; on
# failure keeps the shot to look at.
expect_picture() {  # window|root expected.png label
  local ae='' source=$window end=$(($(now_us) + patience_us))
  [ "$1" = root ] && source=root
  while [ "$(now_us)" -lt "$end" ]; do
    import -window "$source" "$work/shot.png" 2>/dev/null &&
      ae=$(compare -metric AE "$work/shot.png" "$2" null: 2>&1)
    [ "$ae" = 0 ] && return 0
    sleep 0.1
  done
  cp "$work/shot.png" "fullscreen_$3.png" 2>/dev/null
  cp "$2" "fullscreen_$3_expected.png" 2>/dev/null
  fail "$3: the $1 differs from the headless frame ($ae pixels; see fullscreen_$3.png)"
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

stop_window() {
  [ -n "$olt_pid" ] && kill "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

# --- The frames: the main menu as Enter on the title screen leaves it, then two moves down -----
headless '{Enter}' "$work/menu.png"
headless '{Enter}{Down}' "$work/menu_down.png"
headless '{Enter}{Down}{Down}' "$work/menu_down2.png"
for frame in menu menu_down; do
  full_screen_of "$work/$frame.png" "$work/${frame}_full.png"
done
convert "$work/menu_down.png" -sample "$((full_scale * 100))%" "$work/menu_down_x2.png"

# --- Started full screen; keys work there; Alt+Enter leaves for a window at the largest scale --
if start_window --fullscreen; then
  if wait_fullscreen "olt --fullscreen"; then
    keys Return
    expect_picture root "$work/menu_full.png" started_menu
    keys Down
    expect_picture root "$work/menu_down_full.png" started_menu_move
    keys alt+Return
    wait_geometry $((640 * full_scale)) $((480 * full_scale)) "Alt+Enter after --fullscreen" &&
      expect_picture window "$work/menu_down_x2.png" started_then_window
    keys Down Down Down Return  # from CALCULATION down to EXIT
    expect_exit 0 "EXIT chosen after leaving full screen"
  fi
  stop_window
fi

# --- A window at scale 1: Alt+Enter goes full screen, keys work there, Alt+Enter comes back ----
if start_window --scale 1; then
  wait_geometry 640 480 "olt --scale 1"
  keys Return
  expect_picture window "$work/menu.png" scale1_menu
  keys alt+Return
  if wait_fullscreen "Alt+Enter in a window"; then
    expect_picture root "$work/menu_full.png" toggled_full
    keys Down
    expect_picture root "$work/menu_down_full.png" toggled_full_menu_move
    keys alt+Return
    wait_geometry 640 480 "Alt+Enter again" &&
      expect_picture window "$work/menu_down.png" toggled_back
    keys Down
    expect_picture window "$work/menu_down2.png" toggled_back_menu_move
  fi
  stop_window
fi

if [ "$failures" -ne 0 ]; then
  [ -s "$work/olt.err" ] && { echo "olt's stderr:" >&2; cat "$work/olt.err" >&2; }
  exit 1
fi
echo "fullscreen_test: all checks passed"
