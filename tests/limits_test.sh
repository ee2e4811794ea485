#!/usr/bin/env bash
# The program at the system's limits and on odd command lines: a small stack, too little memory,
# a reader that quits; file names that would break the one line of an error; one rule for
# numbers, positions counted in characters, a key file's error naming the file.
set -u
olt=$(realpath "${1:?usage: limits_test.sh PATH_TO_OLT}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDERR_LINE ARGS...: the status, and the first line on stderr exactly.
expect() {
  local want=$1 line=$2
  shift 2
  "$olt" "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  [ "$got" -eq "$want" ] && { [ -z "$line" ] || [ "$(head -1 "$tmp/err")" = "$line" ]; } ||
    fail "olt $* ended $got saying '$(head -c 300 "$tmp/err")', expected $want and '$line'"
}

# One number rule: decimal digits, leading zeros allowed, no sign.
expect 2 "olt: key script: wait token '{Wait:-0}' at position 1: '-0' is not a whole number of milliseconds (digits only, 0 to 2147483647)" --headless --keys '{Wait:-0}'
expect 2 "olt: key script: wait token '{Wait:+5}' at position 1: '+5' is not a whole number of milliseconds (digits only, 0 to 2147483647)" --headless --keys '{Wait:+5}'
expect 2 "olt: --seed needs a whole number from 0 to 4294967295, not '-0'" --headless --seed -0
expect 2 "olt: --scale needs a number from 1 to 8, not '-1'" --scale -1
expect 2 "olt: key script: unknown key token '{F13}' at position 1" --headless --keys '{F13}'
# A named key is named as it is spelt; a number may have leading zeros.
for name in F01 F0010 F011 F0; do
  expect 2 "olt: key script: unknown key token '{$name}' at position 1" --headless --keys "{$name}"
done
for pair in 'Wait:007=Wait:7' 'Wait:0=Wait:00'; do
  rm -f "$tmp/a.png" "$tmp/b.png"
  expect 3 "" --headless --keys "{Enter}{${pair%%=*}}" --screenshot "$tmp/a.png"
  expect 3 "" --headless --keys "{Enter}{${pair#*=}}" --screenshot "$tmp/b.png"
  cmp -s "$tmp/a.png" "$tmp/b.png" || fail "{${pair%%=*}} is not {${pair#*=}}"
done
expect 3 "" --headless --seed 007 --keys '{Enter}'

# Positions count characters, as a user reads them; a byte-order mark is none. A key file's
# errors give the line and the column.
expect 2 "olt: key script: unknown key token '{Bad}' at position 3" --headless --keys 'ДЖ{Bad}'
printf '\xEF\xBB\xBF\xD0\x94{Bad}' >"$tmp/marked.keys"
expect 2 "olt: key file '$tmp/marked.keys': unknown key token '{Bad}' at line 1, column 2" \
  --headless --keys-file "$tmp/marked.keys"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "a key file's error took $(wc -l <"$tmp/err") lines"

# Key files saved as UTF-16 (Windows PowerShell 5.1's > and Out-File) are read as their text.
printf '{Enter}{Down}' >"$tmp/utf8.keys"
"$olt" --headless --keys-file "$tmp/utf8.keys" --screenshot "$tmp/utf8.png" --text "$tmp/utf8.txt"
for encoding in UTF-16LE UTF-16BE; do
  { printf '\xEF\xBB\xBF'; cat "$tmp/utf8.keys"; } | iconv -f UTF-8 -t "$encoding" >"$tmp/wide.keys"
  [ "$encoding" = UTF-16LE ] && [ "$(od -An -tx1 -N2 "$tmp/wide.keys" | tr -d ' ')" = fffe ] ||
    [ "$encoding" = UTF-16BE ] || fail "iconv wrote no byte-order mark"
  expect 3 "" --headless --keys-file "$tmp/wide.keys" --screenshot "$tmp/wide.png"
  cmp -s "$tmp/utf8.png" "$tmp/wide.png" || fail "a $encoding key file is not read as its text"
done
printf '\xFF\xFE\x00\xD8{\x00' >"$tmp/lone.keys"
expect 2 "olt: cannot read the key file '$tmp/lone.keys': invalid UTF-16 at position 1" \
  --headless --keys-file "$tmp/lone.keys"
printf '\xFF\xFEa' >"$tmp/odd.keys"
expect 2 "olt: cannot read the key file '$tmp/odd.keys': invalid UTF-16 at position 1" \
  --headless --keys-file "$tmp/odd.keys"

# --help and --version together are bad usage; a value may start with '-', for --text too.
expect 2 "olt: give --help or --version, not both" --help --version
(cd "$tmp" && "$olt" --headless --keys '{Enter}' --text -x.txt --screenshot -x.png)
[ -s "$tmp/-x.txt" ] && [ -s "$tmp/-x.png" ] || fail "--text -x.txt or --screenshot -x.png not written"

# A file name with a line feed or an escape sequence is quoted, never echoed raw.
expect 4 "olt: cannot write '$tmp/no\\x0Afolder\\x1B[31m/x.png': No such file or directory" \
  --headless --keys '{Enter}' --screenshot "$tmp/no"$'\n'"folder"$'\e'"[31m/x.png"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "a name with a line feed broke the one line"
expect 2 "olt: cannot read the key file '$tmp/a\\x0Ab': No such file or directory" \
  --headless --keys-file "$tmp/a"$'\n'"b"

# A reader that quits: the program ends by SIGPIPE as other tools in a pipeline do (128 + 13).
# The program writes only once the reader has gone, so that no write can get into the pipe first.
exec {to_reader}> >(exec true)
reader=$!
while kill -0 "$reader" 2>/dev/null; do sleep 0.01; done
env --default-signal=PIPE "$olt" --help >&"$to_reader"
status=$?
exec {to_reader}>&-
[ "$status" = 141 ] || fail "a reader that quits: status $status"
grep -qE '^\| 128 \+ N \|.*141 SIGPIPE' "$(dirname "$0")/../README.md" ||
  fail "the README's exit-status table does not tell 141 for a closed pipe"

# A small stack: the frames are on the heap.
for run in "--help" "--headless --keys {Enter} --screenshot $tmp/s.png --text $tmp/s.txt"; do
  # shellcheck disable=SC2086
  (ulimit -s 256 && exec "$olt" $run) >/dev/null 2>"$tmp/err"
  status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "ulimit -s 256, olt $run: status $status"
done

# Too little memory: at every limit the program either runs or says so in one line of its own,
# with a status of its table, never aborting. (A sanitizer reserves terabytes: not there.)
if ! ldd "$olt" 2>/dev/null | grep -q 'lib[at]san'; then
  head -c 1048576 /dev/zero | tr '\0' 1 >"$tmp/ones.keys"
  printf '{Enter}' >"$tmp/enter.keys"
  for keys in enter ones; do
    for limit in $(seq 5000 500 20000); do
      (ulimit -v "$limit" && exec "$olt" --headless --keys-file "$tmp/$keys.keys" \
        --screenshot "$tmp/m.png" --text "$tmp/m.txt") >/dev/null 2>"$tmp/err"
      status=$?
      # The system's loader may fail before the program is in memory at all.
      [ "$status" -eq 127 ] && grep -q 'error while loading shared libraries' "$tmp/err" && continue
      case $status in 3 | 4 | 6) ;; *) fail "ulimit -v $limit, $keys: status $status" ;; esac
      [ "$(wc -l <"$tmp/err")" -le 1 ] && ! grep -qv '^olt: ' "$tmp/err" ||
        fail "ulimit -v $limit, $keys: said '$(head -c 300 "$tmp/err")'"
    done
  done
  # Just below the least memory --version runs in, where the C++ library cannot keep its own
  # reserve for an exception: every kilobyte of the edge, found by halving.
  low=4000 high=40000
  while [ $((high - low)) -gt 10 ]; do
    mid=$(((low + high) / 2))
    if (ulimit -v "$mid" && exec "$olt" --version) >/dev/null 2>&1; then high=$mid; else low=$mid; fi
  done
  for limit in $(seq $((high - 200)) 10 $((high + 20))); do
    (ulimit -v "$limit" && exec "$olt" --version) >/dev/null 2>"$tmp/err"
    status=$?
    # The system's loader may fail before the program is in memory at all.
    [ "$status" -eq 127 ] && continue
    case $status in
      0) ;;
      6) [ "$(cat "$tmp/err")" = "olt: out of memory" ] ||
        fail "ulimit -v $limit, --version: said '$(head -c 300 "$tmp/err")'" ;;
      *) fail "ulimit -v $limit, --version: status $status, said '$(head -c 300 "$tmp/err")'" ;;
    esac
  done
else
  echo "skipped: too little memory (a sanitized build)"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
