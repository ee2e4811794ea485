#!/usr/bin/env bash
# A headless run's CPU does not grow with virtual time: waits of years on the opening picture
# end within a CPU limit that walking them 10 ms at a time exceeds a hundredfold, and leave
# the picture that a wait just long enough to complete it leaves.
set -u
olt=${1:?usage: long_wait_test.sh PATH_TO_OLT}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(ulimit -t 5 && exec "$olt" --headless --seed 3 --screenshot "$tmp/long.png" \
  --keys '{Wait:2147483647}{Wait:2147483647}{Wait:2147483647}') 2>"$tmp/err"
status=$?
[ "$status" -eq 3 ] || fail "three of the longest waits ended with status $status: $(cat "$tmp/err")"
"$olt" --headless --seed 3 --keys '{Wait:3000000}' --screenshot "$tmp/complete.png"
cmp -s "$tmp/long.png" "$tmp/complete.png" ||
  fail "the picture after the longest waits differs from the completed one"

echo "$failures failed"
[ "$failures" -eq 0 ]
