#!/usr/bin/env bash
# The window-manager hints on olt's own windows, the X11 one and SDL's, read with xprop; to be
# registered beside window_hints_test once both windows call SetWindowHints.
#   bash tests/x11/olt_window_hints.sh PATH_TO_OLT
set -u
olt=${1:?usage: olt_window_hints.sh PATH_TO_OLT}
test_name=olt_window_hints
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_session.sh"
source "$here/expect_window_hints.sh"
need xprop x11-utils
start_xvfb 1024x768
for backend in x11 sdl; do
  OLT_WINDOW_BACKEND=$backend start_window --scale 1
  [ -n "$window" ] && expect_window_hints "$window" "the $backend window" "$(dirname "$olt")/packaging/icons"
  kill "$olt_pid" 2>/dev/null
  wait "$olt_pid" 2>/dev/null
  olt_pid=
done
finish
