#!/usr/bin/env bash
# olt.exe started as Explorer or a shortcut starts it (`start /wait /unix` under Wine: no
# console, no standard handles) with a bad option: a message box titled "OLT" says the line it
# would have printed, and once it is closed the program ends with the status of bad usage (2).
# The box is kept as build-win/message_box.png, to be seen. Run from a console, the same option
# shows no box: the line goes to standard error.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/message_box_test.sh PATH_TO_LINUX_OLT
set -u
olt=${1:?usage: message_box_test.sh PATH_TO_LINUX_OLT}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
test_name=message_box
source "$here/../x11/window_session.sh"
prefix=$(private_prefix) || { echo "FAIL: no Wine prefix of the test's own"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$prefix"; cleanup' EXIT
start_xvfb 800x600
start_wine "$prefix"
exe=$(cd "$win_build" && pwd)/olt.exe

# From a console: no box, the line on stderr, status 2 at once.
WINEPREFIX=$prefix timeout 60 "${wine[@]}" "$exe" --no-such-option >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "from a console, a bad option ended with $status, not 2"
grep -qxF "olt: unknown option '--no-such-option'" "$work/err" ||
  fail "from a console, stderr says '$(cat "$work/err")'"

# As from Explorer: the box, then status 2.
(
  WINEPREFIX=$prefix "${wine[@]}" start /wait /unix "$exe" --no-such-option </dev/null >/dev/null 2>&1
  echo $? >"$work/status"
) &
box=$(wait_for_window '^OLT$' 60)
if [ -z "$box" ]; then
  fail "no message box titled OLT came up"
else
  sleep 0.5  # drawn
  import -window root "$win_build/message_box.png"
  # Nothing else is on the screen: the box holds its text in the colours Wine draws text in.
  colours=$(convert "$win_build/message_box.png" -unique-colors txt:- | wc -l)
  [ "$colours" -gt 3 ] || fail "the message box looks empty ($colours colours)"
  xdotool key --window "$box" Return
fi
wait_until 60 - test -s "$work/status"
[ "$(cat "$work/status" 2>/dev/null)" = 2 ] ||
  fail "after the message box olt.exe ended with '$(cat "$work/status" 2>/dev/null)', not 2"
finish
