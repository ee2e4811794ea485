#!/usr/bin/env bash
# Key scripts and key files as an attacker would hand them over: endless or huge files are
# refused without reading them all, a bad token's message stays short, and malformed bytes are
# refused at their position; each with status 2 and the program never aborting.
set -u
olt=$(realpath "${1:?usage: key_file_test.sh PATH_TO_OLT}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Memory is capped where the program is not built with a sanitizer (which reserves terabytes
# of address space): a reader without a limit then fails rather than fill the machine.
limit=
ldd "$olt" 2>/dev/null | grep -q 'lib[at]san' || limit='ulimit -v 400000;'
# (Wine itself needs more address space than that.)
[ -n "${OLT_UNDER_WINE:-}" ] && limit=

# expect STATUS STDERR_SUBSTRING ARGS...
expect() {
  local want=$1 message=$2
  shift 2
  bash -c "$limit"' exec "$@"' - "$olt" "$@" >/dev/null 2>"$tmp/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    fail "olt $* exited $got, expected $want: $(head -c 300 "$tmp/err")"
  elif [ -n "$message" ] && ! grep -qF -- "$message" "$tmp/err"; then
    fail "olt $* did not say '$message': $(head -c 300 "$tmp/err")"
  fi
}

too_large="it is larger than 1 MiB (1048576 bytes)"
if [ -n "${OLT_UNDER_WINE:-}" ]; then
  # A device never ends: Windows' are refused before they are read (COM1 would wait for ever).
  for device in COM1 NUL; do
    expect 2 "cannot read the key file '$device': it is a device, not a file" \
      --headless --keys-file "$device"
  done
else
  expect 2 "cannot read the key file '/dev/zero': $too_large" --headless --keys-file /dev/zero
  [ "$(cat "$tmp/err")" = "olt: cannot read the key file '/dev/zero': $too_large" ] ||
    fail "a refused key file is not answered in one line: $(cat "$tmp/err")"
fi
# Refused even though its first key would end the run at once.
{ printf '{Esc}'; head -c 2000000 /dev/zero | tr '\0' 1; } >"$tmp/large"
expect 2 "$too_large" --headless --keys-file "$tmp/large"
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  head -c 2000000 /dev/zero | tr '\0' 1 >"$tmp/piped"
  bash -c "$limit"' exec "$1" --headless --keys-file /dev/stdin <"$2"' - "$olt" "$tmp/piped" \
    2>"$tmp/err"
  [ $? -eq 2 ] && grep -qF "$too_large" "$tmp/err" || fail "a large stream: $(cat "$tmp/err")"
fi
# The most that is read: exactly 1 MiB of keys is run.
{ printf '{Enter}'; head -c $((1048576 - 7)) /dev/zero | tr '\0' 1; } >"$tmp/most"
expect 3 "" --headless --keys-file "$tmp/most"

# A token left open quotes 40 characters of itself, not the rest of the file.
{ printf '12{Enter'; head -c 1000000 /dev/zero | tr '\0' x; } >"$tmp/open"
expect 2 "unknown key token '{Enter$(printf 'x%.0s' $(seq 34))...' at line 1, column 3" \
  --headless --keys-file "$tmp/open"
[ "$(wc -c <"$tmp/err")" -lt 200 ] || fail "the message on an open token has $(wc -c <"$tmp/err") bytes"

# Malformed bytes, from a file and inline.
# (Not named nul: that name is the NUL device in every folder on Windows.)
printf 'ab\0c' >"$tmp/nul-byte"
expect 2 "olt: key file '$tmp/nul-byte': NUL byte at line 1, column 3" --headless --keys-file "$tmp/nul-byte"
# A key file's errors name the line and the column, whatever its lines end with.
printf '12{Enter}\n{Down}\r\nЖ{Enterr}' >"$tmp/lines.keys"
expect 2 "olt: key file '$tmp/lines.keys': unknown key token '{Enterr}' at line 3, column 2" \
  --headless --keys-file "$tmp/lines.keys"
# (Windows hands a program its arguments as UTF-16: malformed bytes cannot reach it there.)
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  expect 2 "key script: invalid UTF-8 at position 2" --headless --keys $'1\xC1\x81'
  expect 2 "key script: invalid UTF-8 at position 1" --headless --keys $'\xC0\x80'
  expect 2 "key script: invalid UTF-8 at position 1" --headless --keys $'\xED\xA0\x80'
fi
printf '1\xC1\x81' >"$tmp/overlong.keys"
expect 2 "key file '$tmp/overlong.keys': invalid UTF-8 at line 1, column 2" --headless --keys-file "$tmp/overlong.keys"
# A byte-order mark at the start of a file is no key.
printf '\xEF\xBB\xBF{Esc}' >"$tmp/marked"
expect 0 "" --headless --keys-file "$tmp/marked"

# Saved by Windows PowerShell 5.1 (> and Out-File): UTF-16LE with its byte-order mark.
printf '\xFF\xFE{\0E\0s\0c\0}\0' >"$tmp/powershell.keys"
expect 0 "" --headless --keys-file "$tmp/powershell.keys"
printf '\xFE\xFF\0{\0E\0s\0c\0}' >"$tmp/big-endian.keys"
expect 0 "" --headless --keys-file "$tmp/big-endian.keys"

echo "$failures failed"
[ "$failures" -eq 0 ]
