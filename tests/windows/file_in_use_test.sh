#!/usr/bin/env bash
# A file another program holds open, sharing it with no one (as an editor or a viewer may):
# a screenshot or a texts file over it is refused with status 4 and "it is in use by another
# program", not as a matter of permissions, and the old file is kept whole with no temporary
# file left beside it; a key file so held is refused with status 2 and the same reason.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/file_in_use_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }
work=$(mktemp -d)
prefix=$(private_prefix) || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
holder_pid=
trap '[ -n "$holder_pid" ] && touch "$work/go" && wait "$holder_pid"; stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT
start_wine "$prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/file_holder.exe" "$here/file_holder.c" 2>"$work/cc.log" ||
  { cat "$work/cc.log"; echo "FAIL: cannot build the file holder"; exit 1; }

# Each row: the file held, its old content, the status and the line olt.com gives, its arguments.
while IFS='|' read -r name old status line args; do
  printf '%s' "$old" >"$work/$name"
  rm -f "$work/mark" "$work/go"
  WINEPREFIX=$prefix "${wine[@]}" "$work/file_holder.exe" "Z:$work/$name" "Z:$work/mark" "Z:$work/go" &
  holder_pid=$!
  for _ in $(seq 600); do
    [ -s "$work/mark" ] && break
    kill -0 "$holder_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/mark" ] || { fail "$name: the holder did not open it"; continue; }
  eval "set -- $args"
  WINEPREFIX=$prefix timeout 120 "${wine[@]}" "$win_build/olt.com" "$@" >"$work/out" 2>"$work/err"
  got=$?
  touch "$work/go"
  wait "$holder_pid"
  holder_pid=
  [ "$got" = "$status" ] || fail "$name: olt.com ended with $got, not $status"
  want="olt: $line 'Z:$work/$name': it is in use by another program"
  [ "$(cat "$work/err")" = "$want" ] || fail "$name: olt.com said '$(cat "$work/err")', not '$want'"
  [ "$(cat "$work/$name")" = "$old" ] || fail "$name: the old file was not kept"
  leftovers=$(find "$work" -name '.olt-*')
  [ -z "$leftovers" ] || fail "$name: left $leftovers"
done <<EOF2
shot.png|the old picture|4|cannot write|--headless --keys '{Enter}' --screenshot "Z:$work/shot.png"
texts.txt|the old texts|4|cannot write|--headless --keys '{Enter}' --text "Z:$work/texts.txt"
keys.txt|{Enter}|2|cannot read the key file|--headless --keys-file "Z:$work/keys.txt"
EOF2

[ "$failures" -eq 0 ] && echo "file in use test: all checks passed"
[ "$failures" -eq 0 ]
