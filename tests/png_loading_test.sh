#!/usr/bin/env bash
# zlib, which deflates the PNGs, is opened only when a picture is written: runs that write none
# map neither zlib nor libpng, and a zlib that cannot be opened fails the screenshot with one
# line and status 4, leaving no file, while the run's other output is still written.
set -u
olt=$(realpath "${1:?usage: png_loading_test.sh PATH_TO_OLT}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The shared objects the dynamic loader opened for a run, one name a line.
loaded() { LD_DEBUG=files "$olt" "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*\[0\];.*/\1/p'; }

for run in "--version" "--help" "--headless --keys {Esc}" "--headless --keys {Enter} --text"; do
  # shellcheck disable=SC2086  # each run is its words
  names=$(loaded $run)
  [ -n "$names" ] || fail "olt $run: LD_DEBUG listed nothing loaded"
  ! grep -q -e libpng -e libz <<<"$names" || fail "olt $run loaded $(grep -e libpng -e libz <<<"$names" | tr '\n' ' ')"
done
# A screenshot opens it, which shows that the names above are read as they are reported.
grep -q 'libz\.so\.1' <<<"$(loaded --headless --keys '{Enter}' --screenshot "$tmp/menu.png")" ||
  fail "a screenshot was written without zlib being opened"
[ -s "$tmp/menu.png" ] || fail "no screenshot written with zlib opened at the first picture"

# A zlib that cannot be opened: a file that is not a library, and a library without zlib's
# calls, each found first on the library path.
mkdir "$tmp/not-elf" "$tmp/no-calls"
printf 'not a library\n' >"$tmp/not-elf/libz.so.1"
other=$(ldd "$olt" | sed -n 's/.*libgcc_s\.so\.1 => \([^ ]*\).*/\1/p')
[ -n "$other" ] && cp "$other" "$tmp/no-calls/libz.so.1" || fail "no libgcc_s to stand in"
for case in not-elf no-calls; do
  rm -f "$tmp/shot.png" "$tmp/screen.txt"
  LD_LIBRARY_PATH="$tmp/$case" "$olt" --headless --keys '{Enter}' --screenshot "$tmp/shot.png" \
    --text "$tmp/screen.txt" >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" -eq 4 ] || fail "$case: status $status, expected 4"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -qF "olt: cannot write '$tmp/shot.png': " "$tmp/err" &&
    grep -qF libz.so.1 "$tmp/err" ||
    fail "$case: said '$(cat "$tmp/err")', expected one line naming the file and libz.so.1"
  [ ! -e "$tmp/shot.png" ] || fail "$case: a screenshot was left behind"
  grep -qx "> TRANSLATION" "$tmp/screen.txt" || fail "$case: the text was not written beside it"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
