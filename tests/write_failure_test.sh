#!/usr/bin/env bash
# Writes that fail: a screenshot that cannot be written, or help or version text sent to a full
# device, ends with status 4 and one line naming the file and the reason, leaves no partial or
# temporary file behind and keeps what was there before.
set -u
olt=$(realpath "${1:?usage: write_failure_test.sh PATH_TO_OLT}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_failed_write WHAT REASON COMMAND...: status 4 and exactly one line, ending in REASON.
expect_failed_write() {
  local what=$1 reason=$2
  shift 2
  "$@" >/dev/null 2>"$tmp/err"
  local status=$?
  [ "$status" -eq 4 ] || fail "$what: status $status, expected 4"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -qF -- "$reason" "$tmp/err" ||
    fail "$what: said '$(cat "$tmp/err")', expected one line with '$reason'"
}
shot() { "$olt" --headless --keys '{Enter}' --screenshot "$@"; }

# olt.exe under Wine: its devices are written in place, names of 250 characters and more are
# written, a read-only file is refused, and a failure leaves no temporary file.
if [ -n "${OLT_UNDER_WINE:-}" ]; then
  for option in --screenshot --text; do
    "$olt" --headless --keys '{Enter}' "$option" NUL >/dev/null 2>"$tmp/err"
    [ $? -eq 3 ] || fail "$option NUL: $(cat "$tmp/err")"
  done
  long=$(printf 'w%.0s' $(seq 250))
  shot "$tmp/$long.png" 2>"$tmp/err"
  [ $? -eq 3 ] && [ -s "$tmp/$long.png" ] || fail "a name of 254 characters: $(cat "$tmp/err")"
  printf keep >"$tmp/keep.txt"
  chmod 444 "$tmp/keep.txt"
  "$olt" --headless --keys '{Enter}' --text "$tmp/keep.txt" 2>"$tmp/err"
  [ $? -eq 4 ] && [ "$(cat "$tmp/keep.txt")" = keep ] || fail "a read-only file: $(cat "$tmp/err")"
  expect_failed_write "a missing folder" "No such file or directory" \
    shot "$tmp/missing/$long.png"
  expect_failed_write "a folder" "Is a directory" shot "$tmp"
  left=$(ls -A "$tmp" | grep -v -e "^$long.png\$" -e '^keep.txt$' -e '^err$')
  [ -z "$left" ] || fail "files left behind: $left"
  echo "$failures failed"
  [ "$failures" -eq 0 ]
  exit
fi

expect_failed_write "/dev/full" "olt: cannot write '/dev/full': No space left on device" \
  shot /dev/full
[ -c /dev/full ] || fail "/dev/full is no longer a device"

mkdir "$tmp/folder"
expect_failed_write "a folder" "olt: cannot write '$tmp/folder': Is a directory" shot "$tmp/folder"
[ -z "$(ls -A "$tmp/folder")" ] || fail "a folder named as the screenshot was written into"

# A read-only folder: root may write anywhere, so as root the program runs as nobody.
mkdir "$tmp/readonly"
chmod 555 "$tmp/readonly"
source "$(dirname "$0")/support/as_nobody.sh"
as_user=()
user_olt=$olt
if [ "$(id -u)" -eq 0 ]; then
  as_user=("${as_nobody[@]}")
  user_olt=$(program_for_nobody "$olt" "$tmp") || fail "the user nobody cannot run $olt"
fi
expect_failed_write "a read-only folder" \
  "olt: cannot write '$tmp/readonly/x.png': Permission denied" \
  "${as_user[@]}" "$user_olt" --headless --keys '{Enter}' --screenshot "$tmp/readonly/x.png"
[ -z "$(ls -A "$tmp/readonly")" ] || fail "a file was left in the read-only folder"

# A full file system: a one-page tmpfs whose page holds the screenshot of an earlier run.
if unshare -m true 2>/dev/null; then
  mkdir "$tmp/small"
  unshare -m bash -c '
    mount -t tmpfs -o size=4k none "$1" || exit 99
    printf old >"$1/x.png"
    "$2" --headless --keys "{Enter}" --screenshot "$1/x.png" 2>"$3/err"
    echo "$?" >"$3/status"
    ls -A "$1" >"$3/left"
    cat "$1/x.png" >"$3/kept"' - "$tmp/small" "$olt" "$tmp"
  if [ "$(cat "$tmp/status")" = 99 ]; then
    echo "skipped: the full file system (cannot mount a tmpfs)"
  else
    [ "$(cat "$tmp/status")" = 4 ] || fail "a full file system: status $(cat "$tmp/status")"
    grep -qF "olt: cannot write '$tmp/small/x.png': No space left on device" "$tmp/err" ||
      fail "a full file system: said '$(cat "$tmp/err")'"
    [ "$(cat "$tmp/left")" = x.png ] || fail "a full file system kept: $(cat "$tmp/left")"
    [ "$(cat "$tmp/kept")" = old ] || fail "the earlier screenshot was damaged on a full file system"
  fi
else
  echo "skipped: the full file system (cannot make a mount namespace)"
fi

# A file written in place (it has a second link) on a file system with no room left, and over
# the size limit: the write fails before any old byte is overwritten. (The Help page's picture
# takes two pages of the tmpfs, where the old file holds one.)
in_namespace=(unshare -m)
[ "$(id -u)" -eq 0 ] || in_namespace=(unshare -rm)
if "${in_namespace[@]}" true 2>/dev/null; then
  mkdir "$tmp/full"
  "${in_namespace[@]}" bash -c '
    mount -t tmpfs -o size=64k none "$1" || exit 99
    printf old >"$1/x.png"
    ln "$1/x.png" "$1/other-name.png"
    cat /dev/zero >"$1/filler" 2>/dev/null
    "$2" --headless --keys "{Enter}{Down}{Down}{Enter}" --screenshot "$1/x.png" 2>"$3/err"
    echo "$?" >"$3/status"
    cat "$1/x.png" >"$3/kept"' - "$tmp/full" "$olt" "$tmp"
  if [ "$(cat "$tmp/status")" = 99 ]; then
    echo "skipped: a full file system under a file with two links (cannot mount a tmpfs)"
  else
    [ "$(cat "$tmp/status")" = 4 ] &&
      grep -qF "olt: cannot write '$tmp/full/x.png': No space left on device" "$tmp/err" ||
      fail "a full file system under a file with two links: status $(cat "$tmp/status"), said '$(cat "$tmp/err")'"
    [ "$(cat "$tmp/kept")" = old ] ||
      fail "a file with two links on a full file system holds $(wc -c <"$tmp/kept") bytes of a new picture"
    rm -f "$tmp/kept"
  fi
else
  echo "skipped: a full file system under a file with two links (cannot make a mount namespace)"
fi
printf old >"$tmp/limited.png"
ln "$tmp/limited.png" "$tmp/limited-other.png"
(ulimit -f 1; shot "$tmp/limited.png" 2>"$tmp/err"; echo $? >"$tmp/status")
[ "$(cat "$tmp/status")" = 4 ] && grep -qF "File too large" "$tmp/err" ||
  fail "ulimit -f 1 under a file with two links: status $(cat "$tmp/status"), said '$(cat "$tmp/err")'"
[ "$(cat "$tmp/limited.png")" = old ] ||
  fail "ulimit -f 1 left $(wc -c <"$tmp/limited.png") bytes of a new picture in a file with two links"
rm -f "$tmp/limited.png" "$tmp/limited-other.png"

expect_failed_write "--help" "olt: cannot write the help text: No space left on device" \
  bash -c '"$1" --help >/dev/full' - "$olt"
expect_failed_write "--version" "olt: cannot write the version text: No space left on device" \
  bash -c '"$1" --version >/dev/full' - "$olt"

# What can be written still is: a pipe in place (not replaced by a file), and a screenshot
# over an earlier one, through a link that stays a link.
[ "$(shot /dev/stdout 2>/dev/null | od -An -c -N4 | tr -d ' ')" = "211PNG" ] ||
  fail "a screenshot to a pipe is not a PNG"
printf old >"$tmp/earlier.png"
ln -s earlier.png "$tmp/link.png"
shot "$tmp/link.png" 2>"$tmp/err"
[ $? -eq 3 ] || fail "a screenshot through a link: $(cat "$tmp/err")"
[ -L "$tmp/link.png" ] || fail "the link was replaced by the screenshot"
[ "$(od -An -c -N4 "$tmp/earlier.png" | tr -d ' ')" = "211PNG" ] ||
  fail "the file behind the link was not replaced"
[ "$(ls -A "$tmp" | grep -c '^\.')" -eq 0 ] || fail "temporary files left: $(ls -A "$tmp")"

echo "$failures failed"
[ "$failures" -eq 0 ]
