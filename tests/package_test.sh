#!/usr/bin/env bash
# The Debian package from the build beside the binary: its name, its files, its dependencies,
# lintian's verdict; and `cmake --install --prefix` into a folder of one's own.
set -u
olt=${1:?usage: package_test.sh PATH_TO_OLT}
build=$(cd "$(dirname "$olt")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$("$olt" --version | sed -n 's/^olt //p')
arch=$(dpkg --print-architecture)
deb=$tmp/olt_${version}_${arch}.deb

# Every file that the package and an install must hold, under the prefix.
installed=(
  bin/olt
  lib/olt/olt-window.so
  lib/olt/olt-window-x11.so
  share/man/man1/olt.1.gz
  share/applications/olt.desktop
  share/icons/hicolor/32x32/apps/olt.png
  share/icons/hicolor/64x64/apps/olt.png
  share/icons/hicolor/128x128/apps/olt.png
  share/doc/olt/copyright
  share/doc/olt/changelog.gz
)

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
[ -f "$deb" ] || { ls "$tmp"; echo "FAIL: no $(basename "$deb")"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for file in "${installed[@]}"; do
  grep -qxF "./usr/$file" "$tmp/contents" || fail "the package lacks /usr/$file"
done

# dpkg-shlibdeps must have named the libraries that the binary links.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng16 libc6 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: '$depends'"
done
for field in Section Priority Maintainer Homepage Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control file has no $field"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not '$version'"

dpkg-deb -x "$deb" "$tmp/root"
# The copyright file in Debian's machine-readable format, with the LICENSE file's terms.
copyright=$tmp/root/usr/share/doc/olt/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qxF 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
licence=$(cd "$(dirname "$0")/.." && pwd)/LICENSE
diff <(sed -n '/^Permission/,$p' "$licence") \
  <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') >"$tmp/licence.diff" ||
  { cat "$tmp/licence.diff"; fail "the copyright file's licence text is not LICENSE's"; }
file "$tmp/root/usr/bin/olt" | grep -q ', stripped' || fail "the packaged binary is not stripped"
"$tmp/root/usr/bin/olt" --version | grep -qxF "olt $version" || fail "the packaged binary runs not"
# Without a display the program gets as far as its window module, which then finds no display.
finds_its_window() {  # INSTALLED_OLT
  local message
  message=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$1" 2>&1)
  [ $? -eq 1 ] && [[ "$message" == *"no display could be opened"* ]] ||
    fail "$1 without a display: '$message'"
}
finds_its_window "$tmp/root/usr/bin/olt"
for size in 32 64 128; do
  icon=$tmp/root/usr/share/icons/hicolor/${size}x${size}/apps/olt.png
  file "$icon" | grep -qF "PNG image data, $size x $size," || fail "the $size-pixel icon: $(file "$icon")"
  # The title letters are yellow (colour 14) on black.
  colours=$(convert "$icon" -unique-colors txt:- 2>/dev/null)
  for colour in '#000000' '#FFFF55'; do
    [[ "$colours" == *"$colour"* ]] || fail "the $size-pixel icon has no $colour"
  done
done
zcat "$tmp/root/usr/share/man/man1/olt.1.gz" | grep -qF "\"olt $version\"" ||
  fail "the manual page does not carry version $version"

lintian "$deb" >"$tmp/lintian" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$tmp/lintian"
if grep -q '^E:' "$tmp/lintian"; then
  fail "lintian reports errors"
elif [ "$lintian_status" -ne 0 ]; then
  fail "lintian ended with $lintian_status"
fi

# An install into a folder puts the same files under it.
if cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  for file in "${installed[@]}"; do
    [ -f "$tmp/prefix/$file" ] || fail "cmake --install --prefix did not write $file"
  done
  [ -x "$tmp/prefix/bin/olt" ] || fail "the installed olt is not executable"
  finds_its_window "$tmp/prefix/bin/olt"
else
  cat "$tmp/install.log"
  fail "cmake --install --prefix failed"
fi

[ "$failures" -eq 0 ] && echo "package test: $(basename "$deb") passed"
[ "$failures" -eq 0 ]
