#!/usr/bin/env bash
# `make docs` runs: every picture it makes is a 640 x 480 RGB PNG, no two are the same (each
# road reaches its own screen), and they equal the pictures in docs/screens, so a change of the
# drawing that forgets to regenerate them is caught. The READMEs link only files that exist.
set -u
olt=$(realpath "${1:?usage: docs_test.sh PATH_TO_OLT}")
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$root/scripts/make-docs.sh" "$olt" "$tmp/screens" || { echo "FAIL: make-docs failed"; exit 1; }

count=0
for picture in "$tmp"/screens/*.png; do
  count=$((count + 1))
  file "$picture" | grep -qF 'PNG image data, 640 x 480, 8-bit/color RGB,' ||
    fail "$(file "$picture")"
done
[ "$count" -gt 0 ] || fail "make-docs made no picture"

duplicates=$(cd "$tmp/screens" && md5sum -- *.png | sort | awk '$1 == last {print name, $2} {last = $1; name = $2}')
[ -z "$duplicates" ] || fail "the same picture twice: $duplicates"

# The committed pictures, compared pixel by pixel where the bytes differ.
diff <(cd "$tmp/screens" && ls) <(cd "$root/docs/screens" && ls) >"$tmp/names" ||
  { cat "$tmp/names"; fail "docs/screens (>) lacks or has extra files; run make docs"; }
for made in "$tmp"/screens/*.png; do
  committed=$root/docs/screens/$(basename "$made")
  [ -f "$committed" ] || continue
  cmp -s "$made" "$committed" && continue
  # olt.exe deflates as libpng does here, so its files are the Linux program's, byte for byte.
  [ -z "${OLT_UNDER_WINE:-}" ] ||
    fail "docs/screens/$(basename "$made"): olt.exe wrote other bytes ($(stat -c %s "$made") against $(stat -c %s "$committed"))"
  differing=$(compare -metric AE "$made" "$committed" null: 2>&1)
  [ "$differing" = "0" ] || fail "docs/screens/$(basename "$made") is out of date ($differing pixels); run make docs"
done
cmp -s "$tmp/screens/README.md" "$root/docs/screens/README.md" ||
  fail "docs/screens/README.md is out of date; run make docs"

# Every picture and page that a README shows or links must exist, the page of all screens too.
for page in "$root/README.md" "$root/docs/screens/README.md"; do
  for link in $(grep -oE '\]\([^):#]+\)' "$page" | sed 's/^](\(.*\))$/\1/'); do
    [ -f "$(dirname "$page")/$link" ] || fail "$page links a missing file: $link"
  done
done
grep -qF '](docs/screens/README.md)' "$root/README.md" || fail "README.md does not link docs/screens"

[ "$failures" -eq 0 ] && echo "docs test: $count pictures"
[ "$failures" -eq 0 ]
