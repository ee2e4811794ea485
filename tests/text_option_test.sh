#!/usr/bin/env bash
# `olt --headless --text`: what the screen says as the run ends, on standard output or in a
# file, beside the screenshot; a write that fails is reported and ends the run with 4.
set -u
olt=${1:?usage: text_option_test.sh PATH_TO_OLT}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
keys='{Enter}{Enter}{Enter}{Enter}17{Enter}'
printf '%s\n' 'Press Esc to exit or any key to continue...' 17 1111 >"$tmp/expected"

"$olt" --headless --keys "$keys" --text >"$tmp/stdout" 2>"$tmp/err"
status=$?
[ "$status" -eq 3 ] || fail "--text: status $status, not 3"
cmp -s "$tmp/stdout" "$tmp/expected" || { diff "$tmp/expected" "$tmp/stdout"; fail "--text printed other lines"; }
[ -s "$tmp/err" ] && fail "--text wrote to stderr: $(cat "$tmp/err")"

"$olt" --headless --keys "$keys" --text "$tmp/said.txt" --screenshot "$tmp/shot.png" >"$tmp/stdout"
status=$?
[ "$status" -eq 3 ] || fail "--text FILE: status $status, not 3"
cmp -s "$tmp/said.txt" "$tmp/expected" || fail "--text FILE wrote other lines"
[ -s "$tmp/stdout" ] && fail "--text FILE printed on stdout too"
[ -s "$tmp/shot.png" ] || fail "--text FILE kept --screenshot from writing"

# The highlighted menu item, and a run that ends the program (Esc on the title screen).
"$olt" --headless --keys '{Enter}{Down}' --text | grep -qx '> CALCULATION' ||
  fail "the highlighted menu item is not marked"
"$olt" --headless --keys '{Esc}' --text --seed 3 >"$tmp/stdout"
status=$?
[ "$status" -eq 0 ] || fail "--text --seed: status $status, not 0"

# Failed writes: a missing folder, a full device.
"$olt" --headless --keys "$keys" --text "$tmp/no/such/dir/said.txt" 2>"$tmp/err" >/dev/null
status=$?
[ "$status" -eq 4 ] || fail "an unwritable --text FILE: status $status, not 4"
grep -qF "cannot write '$tmp/no/such/dir/said.txt': No such file or directory" "$tmp/err" ||
  fail "an unwritable --text FILE was not named: $(cat "$tmp/err")"
if [ -w /dev/full ]; then
  "$olt" --headless --keys "$keys" --text >/dev/full 2>"$tmp/err"
  status=$?
  [ "$status" -eq 4 ] || fail "--text to a full device: status $status, not 4"
  grep -qF "cannot write the texts: No space left on device" "$tmp/err" || fail "a full stdout was not reported"
  "$olt" --headless --keys "$keys" --text /dev/full 2>"$tmp/err"
  [ $? -eq 4 ] || fail "--text /dev/full did not end with 4"
fi
"$olt" --text 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] && grep -qF -- "--text needs --headless" "$tmp/err" || fail "--text without --headless"

[ "$failures" -eq 0 ] && echo "text option test passed"
[ "$failures" -eq 0 ]
