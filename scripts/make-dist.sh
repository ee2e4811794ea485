#!/usr/bin/env bash
# Writes OUT_DIR/olt-<version>.tar.xz, the source of the last commit as `git archive` gives it:
# every member under olt-<version>/, in the tree's order, owned by root, 0644 or 0755, dated
# SOURCE_DATE_EPOCH (the commit's time, which a file .source-date-epoch in the tarball keeps
# for builds from it), compressed by one xz thread. So two clones of a commit give the same
# bytes. Changes not committed are not in it (a line says so).
#   scripts/make-dist.sh [OUT_DIR]     (default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
  { echo "make-dist: $root is not a git checkout with a commit" >&2; exit 1; }
version=$(sed -n 's/^project(olt VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "make-dist: no version in CMakeLists.txt" >&2; exit 1; }
epoch=$("$root/scripts/source-date-epoch.sh")
[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] ||
  echo "make-dist: changes not committed are left out of the tarball" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "$epoch" >"$work/.source-date-epoch"
chmod 0644 "$work/.source-date-epoch"
touch -d "@$epoch" "$work/.source-date-epoch"
tarball=$out/olt-$version.tar.xz
# git archive dates every member with the commit's time, which is SOURCE_DATE_EPOCH.
(cd "$root" && git -c tar.umask=022 archive --format=tar --prefix="olt-$version/" \
  --add-file="$work/.source-date-epoch" HEAD) >"$work/olt.tar"
xz -9 -T1 -c "$work/olt.tar" >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
