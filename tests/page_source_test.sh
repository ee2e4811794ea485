#!/usr/bin/env bash
# The web page carries its source: the licence line of index.html links a tarball served
# beside it, and that tarball is the last commit's, as `make dist` writes it. Skipped (77)
# unless `make test` hands it a built page (OLT_WEB_PAGE).
#   OLT_WEB_PAGE=build-web/page page_source_test.sh PATH_TO_OLT
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=${OLT_WEB_PAGE:-}
[ -n "$page" ] && [ -f "$page/index.html" ] || { echo "no built page (OLT_WEB_PAGE); skipped"; exit 77; }
version=$("${1:?usage: page_source_test.sh PATH_TO_OLT}" --version | sed -n 's/^olt //p')
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

licence=$(grep -o '<div id="licence">.*</div>' "$page/index.html")
[[ "$licence" == *GPL-2* ]] || fail "the page's licence line does not name the GPL-2: '$licence'"
link=$(sed -n 's/.*<a href="\([^"]*\.tar\.xz\)".*/\1/p' <<<"$licence")
[ -n "$link" ] || fail "the page's licence line links no tarball: '$licence'"
if [ -n "$link" ]; then
  [[ "$link" != */* ]] || fail "the page links its source elsewhere than beside it: $link"
  tarball=$page/$link
  [ -f "$tarball" ] || fail "the page links $link, which is not served beside it"
  if [ -f "$tarball" ]; then
    tar -tJf "$tarball" >"$tmp/listing" || fail "$link is not a tarball"
    grep -qx "olt-$version/LICENSE" "$tmp/listing" || fail "$link holds no olt-$version/LICENSE"
    if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
      "$root/scripts/make-dist.sh" "$tmp/dist" >/dev/null 2>&1 || fail "make-dist.sh failed"
      cmp -s "$tarball" "$tmp/dist/olt-$version.tar.xz" || fail "$link is not the last commit's tarball"
    fi
  fi
fi
[ "$failures" -eq 0 ] && echo "page source test: the page links the tarball it was built from"
[ "$failures" -eq 0 ]
