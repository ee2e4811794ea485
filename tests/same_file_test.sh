#!/usr/bin/env bash
# Two of one run's files under two names of one file are refused before anything is written,
# whether the file is there yet or not: spellings of one place, a dangling link and the file it
# makes, a folder mounted at a second place; on Windows also names that differ in the case of
# their letters, a trailing dot or a full path. Files that are apart are both written.
set -u
olt=$(realpath "${1:?usage: same_file_test.sh PATH_TO_OLT}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

refused() {  # WHAT ARGS...: the run must be bad usage naming the clash, with nothing written
  local what=$1
  shift
  rm -rf out && mkdir out
  printf '{Enter}' >s.keys
  "$olt" --headless "$@" >/dev/null 2>err
  local status=$?
  [ "$status" -eq 2 ] && grep -q "are the same file" err ||
    fail "$what: status $status, said '$(cat err)'"
  [ "$(cat s.keys)" = '{Enter}' ] || fail "$what: the key file now holds $(head -c 20 s.keys)"
  [ -z "$(ls out)" ] || fail "$what: wrote $(ls out) although the run was refused"
}

# One file that is not there yet, under two names.
refused "./x and x" --keys '{Enter}' --screenshot ./out/a.png --text out/a.png
refused "sub/.. and the folder" --keys '{Enter}' --screenshot out/../out/b.png --text out/b.png
refused "a full path and a relative one" --keys '{Enter}' --screenshot "$PWD/out/c" --text out/c
refused "a doubled slash" --keys '{Enter}' --screenshot out//d --text out/d
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  ln -sfn out/e.png link.png
  refused "a dangling link and the file it makes" --keys '{Enter}' --screenshot link.png \
    --text out/e.png
  ln -sfn out place
  refused "a folder through a link" --keys '{Enter}' --screenshot place/f --text out/f
  # A folder mounted at a second place: needs a mount namespace (root, or user namespaces).
  mkdir -p bound
  if unshare -rm true 2>/dev/null; then
    unshare -rm bash -c 'mount --bind out bound && "$0" --headless --keys "{Enter}" \
      --screenshot bound/g --text out/g' "$olt" >/dev/null 2>err
    status=$?
    [ "$status" -eq 2 ] && grep -q "are the same file" err ||
      fail "a bind-mounted folder: status $status, said '$(cat err)'"
  else
    echo "skipped: a bind-mounted folder (no mount namespace for this user)"
  fi
else
  # Windows names: the case of letters, a trailing dot, .\ and a full path.
  refused "A.PNG and a.png" --keys '{Enter}' --screenshot out/a.png --text out/A.PNG
  refused "a trailing dot" --keys '{Enter}' --screenshot out/e.png --text out/e.png.
  refused "S.KEYS" --keys-file s.keys --text S.KEYS
  refused ".\\s.keys" --keys-file s.keys --text '.\s.keys'
  refused "the key file's full path" --keys-file s.keys --text "Z:${PWD//\//\\}\\s.keys"
  refused "a backslash" --keys '{Enter}' --screenshot 'out\h.png' --text out/h.png
fi

# Files that are apart are written; a device may be named twice.
rm -rf out && mkdir out
"$olt" --headless --keys '{Enter}' --screenshot out/one.png --text out/one.txt 2>err
[ $? -eq 3 ] && [ -s out/one.png ] && [ -s out/one.txt ] ||
  fail "two files apart: $(cat err)"
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  "$olt" --headless --keys '{Enter}' --screenshot /dev/null --text /dev/null 2>err
else
  "$olt" --headless --keys '{Enter}' --screenshot NUL --text nul 2>err
fi
[ $? -eq 3 ] || fail "a device named twice: $(cat err)"

[ "$failures" -eq 0 ] && echo "same_file_test: ok"
exit $((failures > 0))
