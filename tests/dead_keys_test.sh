#!/usr/bin/env bash
# A dead key followed by a key that makes nothing with it types both, in the window that
# OLT_WINDOW_BACKEND names (x11 or sdl): under a German layout, dead ^ then 1 types "^1", as the
# key script '^1' does, so nothing pressed is dropped unseen (the prompt refuses it at Enter).
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/dead_keys_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/dead_keys_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=dead_keys
source "$here/x11/window_session.sh"
need setxkbmap x11-xkb-utils
test_name=dead_keys_${OLT_WINDOW_BACKEND:-x11}

start_xvfb 1024x768
headless '{Enter}{Enter}{Enter}{Enter}' "$work/prompt.png"
headless '{Enter}{Enter}{Enter}{Enter}^1' "$work/typed.png"
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt
  # Set while the window holds the server, which would otherwise reset its key map.
  setxkbmap de
  keys dead_circumflex 1
  expect_picture window "$work/typed.png" dead_circumflex_then_1
  kill "$olt_pid"
  expect_exit 143 "SIGTERM"
fi
setxkbmap us
finish
