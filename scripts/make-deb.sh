#!/usr/bin/env bash
# The Debian source package (olt_<version>.dsc, the upstream tarball of `make dist` as
# olt_<version>.orig.tar.xz, the debian/ folder as olt_<version>-<revision>.debian.tar.xz) and
# the binary packages dpkg-buildpackage builds from it, unsigned, in DEB_DIR; then lintian
# over the .changes.
#   scripts/make-deb.sh BUILD_DIR DEB_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: make-deb.sh BUILD_DIR DEB_DIR}
deb_dir=${2:?usage: make-deb.sh BUILD_DIR DEB_DIR}
tarball=$("$root/scripts/make-dist.sh" "$build")
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -SVersion)
upstream=${version%-*}
[ "$(basename "$tarball")" = "olt-$upstream.tar.xz" ] ||
  { echo "make-deb: debian/changelog's $version does not match $(basename "$tarball")" >&2; exit 1; }
rm -rf "$deb_dir"
mkdir -p "$deb_dir"
cp "$tarball" "$deb_dir/olt_$upstream.orig.tar.xz"
tar -xJf "$tarball" -C "$deb_dir"
(cd "$deb_dir/olt-$upstream" && dpkg-buildpackage -us -uc)
lintian -I --pedantic "$deb_dir/olt_${version}_$(dpkg --print-architecture).changes" || true
ls "$deb_dir"/*.dsc "$deb_dir"/*.deb
