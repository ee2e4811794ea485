#!/usr/bin/env bash
# Under real window managers (openbox, xfwm4) on a private X server, the window that
# OLT_WINDOW_BACKEND names (x11 or sdl) opens at the largest whole scale whose framed window fits
# the work area, and lies inside it with its frame, at 1280x1024 and 2560x1440; full screen set
# by the manager (wmctrl) is left with one Alt+Enter.
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/window_manager_frames_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_manager_frames_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_manager_frames
source "$here/x11/window_session.sh"
need openbox openbox
need xfwm4 xfwm4
need dbus-run-session dbus-daemon
need xprop x11-utils
need wmctrl wmctrl
test_name=window_manager_frames_${OLT_WINDOW_BACKEND:-x11}

wm_pid=
# The manager runs in a process group of its own (xfwm4 under a private session bus, which it
# needs for its settings), ended as a whole.
start_manager() {  # openbox|xfwm4
  case "$1" in
    openbox) setsid openbox >>"$work/wm.log" 2>&1 & ;;
    xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off >>"$work/wm.log" 2>&1 & ;;
  esac
  wm_pid=$!
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_REQUEST_FRAME_EXTENTS &&
      xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= [0-9]' && return 0
    sleep 0.05
  done
  cat "$work/wm.log" >&2
  fail "$1 did not start"
  return 1
}
stop_manager() {
  [ -n "$wm_pid" ] && kill -- "-$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  wm_pid=
}

stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

# The frame's sizes and the window's place, once the manager has put its frame on.
read_frame() {
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r fl fr ft fb <<<"$extents"
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

expect_fitting_frame() {  # screen-width screen-height label
  local work_w work_h scale ok=
  # The first desktop's work area: x, y, width, height.
  read -r _ _ work_w work_h _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',')
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    if read_frame; then
      scale=1
      while [ $((640 * (scale + 1) + fl + fr)) -le "$work_w" ] &&
        [ $((480 * (scale + 1) + ft + fb)) -le "$work_h" ]; do scale=$((scale + 1)); done
      if [ "$WIDTH" -eq $((640 * scale)) ] && [ "$HEIGHT" -eq $((480 * scale)) ] &&
        [ $((X - fl)) -ge 0 ] && [ $((Y - ft)) -ge 0 ] &&
        [ $((X + WIDTH + fr)) -le "$work_w" ] && [ $((Y + HEIGHT + fb)) -le "$work_h" ]; then
        ok=1
        break
      fi
    fi
    sleep 0.1
  done
  [ -n "$ok" ] || fail "$3: the window is ${WIDTH:-?}x${HEIGHT:-?} at ${X:-?},${Y:-?} with a frame" \
    "of ${fl:-?},${fr:-?},${ft:-?},${fb:-?} in a ${work_w}x${work_h} work area, not at scale ${scale:-?} inside it"
}

expect_size() {  # WIDTHxHEIGHT label
  local end=$(($(now_us) + patience_us)) size=
  while [ "$(now_us)" -lt "$end" ]; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    size="${WIDTH}x${HEIGHT}"
    [ "$size" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the window is $size, not $1"
}

for screen in 1280x1024 2560x1440; do
  start_xvfb "$screen"
  for manager in openbox xfwm4; do
    start_manager "$manager" || continue
    if start_window; then
      expect_fitting_frame "${screen%x*}" "${screen#*x}" "$manager on $screen"
      windowed="${WIDTH:-0}x${HEIGHT:-0}"
      wmctrl -i -r "$window" -b add,fullscreen
      expect_size "$screen" "$manager on $screen: full screen by wmctrl"
      keys alt+Return
      expect_size "$windowed" "$manager on $screen: one Alt+Enter after wmctrl's full screen"
    fi
    stop_window
    stop_manager
  done
  stop_xvfb
done
finish
