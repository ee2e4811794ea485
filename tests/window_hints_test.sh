#!/usr/bin/env bash
# The window-manager hints that both X windows set (backends/xlib/window_hints), on a small
# window of the test's own on a private X server: what xprop reads, and a _NET_WM_PING that
# reaches the root window again.
set -u
olt=${1:?usage: window_hints_test.sh PATH_TO_OLT}
test_name=window_hints
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11/window_session.sh"
source "$here/x11/expect_window_hints.sh"
need xprop x11-utils
build=$(dirname "$olt")
probe=$build/window_hints_probe

start_xvfb 320x240
"$probe" ping >"$work/probe.out" 2>"$work/olt.err" &
olt_pid=$!
wait_until 20 "$olt_pid" test -s "$work/probe.out"
probe_window=$(head -1 "$work/probe.out")
if [ -z "$probe_window" ]; then
  fail "the probe window did not come up (or its ping went unanswered)"
else
  expect_window_hints "$probe_window" "the hints" "$build/packaging/icons"
  xprop -id "$probe_window" WM_PROTOCOLS | grep -q 'WM_TAKE_FOCUS' ||
    fail "the hints dropped the protocol set before them: $(xprop -id "$probe_window" WM_PROTOCOLS)"
fi
finish
