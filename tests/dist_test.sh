#!/usr/bin/env bash
# `make dist` from two clean clones of the last commit, in folders of different names, under
# umask 022 and 002: the same bytes; every member under olt-<version>/, owned by root, 0644 or
# 0755, dated the commit's time, in the tree's order. The tarball alone, unpacked where no git
# repository is, builds and passes `make check`.
#   dist_test.sh PATH_TO_OLT
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
version=$("${1:?usage: dist_test.sh PATH_TO_OLT}" --version | sed -n 's/^olt //p')

dist_from_clone() {  # FOLDER UMASK
  umask "$2"
  git clone -q --no-local "$root" "$1" && make -s -C "$1" dist >"$1.log" 2>&1 ||
    { cat "$1.log"; return 1; }
}
(dist_from_clone "$tmp/a/olt" 022) || fail "make dist failed in the first clone"
(dist_from_clone "$tmp/other/place/olt-copy" 002) || fail "make dist failed in the second clone"
a=$tmp/a/olt/build/olt-$version.tar.xz
b=$tmp/other/place/olt-copy/build/olt-$version.tar.xz
[ -f "$a" ] && [ -f "$b" ] || { echo "FAIL: no olt-$version.tar.xz in both clones"; exit 1; }
cmp -s "$a" "$b" || fail "the two clones' tarballs differ"

epoch=$(git -C "$root" log -1 --format=%ct)
TZ=UTC tar --numeric-owner --full-time -tvJf "$b" >"$tmp/listing" || fail "the tarball does not list"
odd=$(awk -v when="$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" -v top="olt-$version/" '
  $2 != "0/0" || ($1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" && $1 !~ /^l/) ||
  $4 " " $5 != when || index($6, top) != 1 {print}' "$tmp/listing")
[ -z "$odd" ] || fail "members not root's, 0644/0755, of the commit's time under olt-$version/: $(head -5 <<<"$odd")"
# Every file of the commit is in it, and nothing else but the kept time.
diff <(git -C "$root" ls-files | LC_ALL=C sort) \
  <(tar -tJf "$b" | sed "s|^olt-$version/||" | grep -v '/$' | grep . | grep -vx .source-date-epoch | LC_ALL=C sort) \
  >"$tmp/files.diff" || { head -20 "$tmp/files.diff"; fail "the tarball's files are not the commit's (<)"; }

# The tarball alone: no .git above it, its own time for the packages.
mkdir -p "$tmp/alone"
tar -xJf "$b" -C "$tmp/alone" || fail "the tarball does not unpack"
tree=$tmp/alone/olt-$version
[ "$("$tree/scripts/source-date-epoch.sh")" = "$epoch" ] ||
  fail "a build from the tarball takes another time than the commit's"
make -C "$tree" check JOBS="${JOBS:-2}" >"$tmp/check.log" 2>&1 ||
  { tail -40 "$tmp/check.log"; fail "make check fails in the unpacked tarball"; }
grep -q '100% tests passed' "$tmp/check.log" || fail "make check in the tarball ran no tests that passed"

[ "$failures" -eq 0 ] && echo "dist test: the same tarball from two clones, and it builds and checks alone"
[ "$failures" -eq 0 ]
