#!/usr/bin/env bash
# The web page's last build step: the service worker's cache is named after the page's files
# (the same files keep the name, a change to any one of them renames it), it lists every file,
# and each .gz copy unpacks to the file beside it.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=(index.html olt.js olt.wasm)
for file in "${files[@]}"; do printf 'the contents of %s\n' "$file" >"$dir/$file"; done
# Prints the cache name the worker was written with.
finish() {
  cmake -DPAGE_DIR="$dir" -DFILES=index.html,olt.js,olt.wasm \
    -DWORKER_TEMPLATE="$root/web/sw.js.in" -P "$root/src/backends/web/finish_page.cmake" ||
    fail "finish_page.cmake failed"
  sed -n "s/^const CACHE = '\(.*\)';$/\1/p" "$dir/sw.js"
}

first=$(finish)
[[ $first =~ ^olt-[0-9a-f]{16}$ ]] || fail "the cache is named '$first'"
grep -qxF "const FILES = ['./', 'index.html', 'olt.js', 'olt.wasm'];" "$dir/sw.js" ||
  fail "the worker does not list the page's files: $(grep 'const FILES' "$dir/sw.js")"
grep -q '@' "$dir/sw.js" && fail "the worker keeps a placeholder: $(grep '@' "$dir/sw.js")"
for file in "${files[@]}" sw.js; do
  gzip -dc "$dir/$file.gz" | cmp -s - "$dir/$file" || fail "$file.gz does not unpack to $file"
done
[ "$(finish)" = "$first" ] || fail "the same files renamed the cache"
printf 'a new build\n' >>"$dir/olt.wasm"
second=$(finish)
[ "$second" != "$first" ] || fail "a changed olt.wasm kept the cache name $first"
gzip -dc "$dir/olt.wasm.gz" | cmp -s - "$dir/olt.wasm" || fail "olt.wasm.gz is the old build's"
[ "$failures" -eq 0 ]
