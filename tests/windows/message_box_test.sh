#!/usr/bin/env bash
# olt.exe started as Explorer or a shortcut starts it (`start /wait /unix` under Wine: no
# console, no standard handles) with a bad option, a key file missing or bad, or a screenshot
# that cannot be written: a message box titled "OLT" says the line it would have printed, and
# once it is closed the program ends with the failure's status (2, or 4 for the screenshot).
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

# As from Explorer, each failure: a box, then the failure's status. The first box is kept.
kept=
no_box() { ! xdotool search --onlyvisible --name '^OLT$' >/dev/null 2>&1; }
as_from_explorer() {  # STATUS ARGS...
  local want=$1
  shift
  rm -f "$work/status"
  (
    WINEPREFIX=$prefix "${wine[@]}" start /wait /unix "$exe" "$@" </dev/null >/dev/null 2>&1
    echo $? >"$work/status"
  ) &
  local box
  box=$(wait_for_window '^OLT$' 60)
  if [ -z "$box" ]; then
    fail "olt.exe $*: no message box titled OLT came up"
  else
    if [ -z "$kept" ]; then
      sleep 0.5  # drawn
      import -window root "$win_build/message_box.png"
      # Nothing else is on the screen: the box holds its text in the colours Wine draws text in.
      colours=$(convert "$win_build/message_box.png" -unique-colors txt:- | wc -l)
      [ "$colours" -gt 3 ] || fail "the message box looks empty ($colours colours)"
      kept=1
    fi
    xdotool key --window "$box" Return
  fi
  wait_until 60 - test -s "$work/status"
  [ "$(cat "$work/status" 2>/dev/null)" = "$want" ] ||
    fail "olt.exe $*: after the message box it ended with '$(cat "$work/status" 2>/dev/null)', not $want"
  # Gone once answered, so that the next case finds its own.
  wait_until 10 - no_box
}
# Wine's drive Z: is the root of the Linux files.
as_from_explorer 2 --no-such-option
as_from_explorer 2 --headless --keys-file "Z:$work/missing-keys.txt"
printf '{Enterr}' >"$work/bad-keys.txt"
as_from_explorer 2 --headless --keys-file "Z:$work/bad-keys.txt"
as_from_explorer 4 --headless --keys '{Enter}' --screenshot "Z:$work/no/such/folder/x.png"
finish
