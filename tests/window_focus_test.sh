#!/usr/bin/env bash
# With no window manager, the window that OLT_WINDOW_BACKEND names (x11 or sdl) takes the
# keyboard when it maps, also after an earlier window closed and left the focus nowhere: keys
# reach it without anything focusing it.
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/window_focus_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_focus_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_focus
source "$here/x11/window_session.sh"
test_name=window_focus_${OLT_WINDOW_BACKEND:-x11}

start_xvfb 1024x768
headless '{Enter}' "$work/menu.png"
for run in first second; do
  "$olt" --scale 1 2>>"$work/olt.err" &
  olt_pid=$!
  window=$(timeout "$window_patience_s" xdotool search --sync --onlyvisible --name '^OLT$' \
    2>/dev/null | head -1)
  if [ -z "$window" ]; then
    fail "$run: no window appeared"
    continue
  fi
  focused=
  end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    focused=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focused" = "$window" ] && break
    sleep 0.05
  done
  [ "$focused" = "$window" ] || fail "$run window: the focus is on '$focused', not the window"
  # Keys sent to whatever has the focus, not to the window by name.
  xdotool key --delay 60 Return
  expect_picture window "$work/menu.png" "${run}_keys"
  kill "$olt_pid"
  expect_exit 143 "$run window, SIGTERM"
done
finish
