#!/usr/bin/env bash
# The window-manager hints on olt's own windows, the X11 one and SDL's, read with xprop (the
# hints themselves are window_hints_test's, on a window of the test's own).
#   bash tests/window_manager_hints_test.sh PATH_TO_OLT
set -u
olt=${1:?usage: window_manager_hints_test.sh PATH_TO_OLT}
test_name=window_manager_hints
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11/window_session.sh"
source "$here/x11/expect_window_hints.sh"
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
