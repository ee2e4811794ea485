#!/usr/bin/env bash
# Full screen on a private X server with a window manager (without one, X windows never change
# size for it): `olt --fullscreen` and Alt+Enter cover the whole screen with the headless frame at
# the largest integer scale, centred on black; keys still reach the program while full screen;
# Alt+Enter again gives back the window it left.
#   bash tests/fullscreen_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/fullscreen_test.sh PATH_TO_OLT}
test_name=fullscreen
source "$(cd "$(dirname "$0")" && pwd)/x11/window_session.sh"

need evilwm evilwm

screen_w=1600
screen_h=1200
full_scale=2  # the largest integer scale of 640 x 480 that fits the screen

# --- A private X server on a free display number, and a window manager on it ------------------
start_xvfb "${screen_w}x${screen_h}"
# HOME points at an empty folder so that no one's own window manager settings take part; the
# font is the one that every X server has built in.
HOME="$work" evilwm --fn fixed 2>"$work/wm.log" &
wm_pid=$!
helper_pids+=("$wm_pid")
# The manager has taken over once the root window carries its EWMH desktop count.
if ! wait_until 20 "$wm_pid" xdotool get_num_desktops; then
  cat "$work/wm.log" >&2
  echo "fullscreen_test: the window manager evilwm did not start" >&2
  exit 1
fi

# --- Helpers -----------------------------------------------------------------------------------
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

# The frame as the whole screen should show it: scaled up pixel for pixel, centred on black.
full_screen_of() {  # frame.png output.png
  convert "$1" -sample "$((full_scale * 100))%" -background black -gravity center \
    -extent "${screen_w}x${screen_h}" "$2"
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

finish
