#!/usr/bin/env bash
# The Debian package from the build beside the binary: its name, its files, its dependencies,
# its hardening, its debug symbols, its icons, store metadata and copyright, lintian's verdict;
# and `cmake --install --prefix` into a folder of one's own.
set -u
olt=${1:?usage: package_test.sh PATH_TO_OLT}
build=$(cd "$(dirname "$olt")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$("$olt" --version | sed -n 's/^olt //p')
# The package's version is debian/changelog's: the program's, and the Debian revision.
debversion=$(dpkg-parsechangelog -l "$root_dir/debian/changelog" -SVersion)
[ "${debversion%-*}" = "$version" ] || fail "debian/changelog's $debversion is not version $version"
arch=$(dpkg --print-architecture)
deb=$tmp/olt_${debversion}_${arch}.deb

# Every file that the package and an install must hold, under the prefix.
installed=(
  bin/olt
  lib/olt/olt-window.so
  lib/olt/olt-window-x11.so
  share/man/man1/olt.1.gz
  share/applications/olt.desktop
  share/metainfo/olt.metainfo.xml
  share/icons/hicolor/scalable/apps/olt.svg
  share/doc/olt/copyright
  share/doc/olt/changelog.Debian.gz
)

icon_sizes=(16 24 32 48 64 128 256 512)
for size in "${icon_sizes[@]}"; do installed+=("share/icons/hicolor/${size}x${size}/apps/olt.png"); done

if ! SOURCE_DATE_EPOCH=$("$root_dir/scripts/source-date-epoch.sh") \
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
[ -f "$deb" ] || { ls "$tmp"; echo "FAIL: no $(basename "$deb")"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for file in "${installed[@]}"; do
  grep -qxF "./usr/$file" "$tmp/contents" || fail "the package lacks /usr/$file"
done

# dpkg-shlibdeps must have named the libraries that the binary links, and the control file
# zlib, which the program opens for its first picture; the SDL window's are only recommended,
# for it is loaded only where the X11 window cannot open.
depends=$(dpkg-deb -f "$deb" Depends)
# zlib is opened only when a picture is written, so no linked library names it: the control
# file names it itself.
for library in zlib1g libc6 libstdc++6 libx11-6 libxext6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: '$depends'"
done
[[ "$depends" == *libsdl2* ]] && fail "Depends names SDL: '$depends'"
[[ "$(dpkg-deb -f "$deb" Recommends)" == *libsdl2-2.0-0* ]] ||
  fail "Recommends lacks libsdl2-2.0-0: '$(dpkg-deb -f "$deb" Recommends)'"
# The SDL window's title bar on Wayland compositors that leave it to the window.
[[ "$(dpkg-deb -f "$deb" Recommends)" == *libdecor-0-plugin-1-cairo* ]] ||
  fail "Recommends lacks libdecor-0-plugin-1-cairo: '$(dpkg-deb -f "$deb" Recommends)'"
for field in Section Priority Maintainer Description; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the control file has no $field"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$debversion" ] || fail "Version is not '$debversion'"
# No placeholder addresses: the project has no home page or mail address of its own yet.
dpkg-deb -f "$deb" Homepage Maintainer | grep -qi 'example\.' && fail "the control file names a placeholder"
# No maintainer scripts: the modules are private, so there is nothing for ldconfig, and a
# removed package leaves nothing behind.
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | sort | tr '\n' ' ')
[ "$control_files" = "control md5sums " ] || fail "the control archive holds '$control_files'"

# Installed into a root of its own and removed again, the package leaves nothing: no file, and
# no "rc" entry of configuration left behind.
dpkg_root=$tmp/dpkg-root
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates"
touch "$dpkg_root/var/lib/dpkg/status"
dpkg_in_root=(dpkg --root="$dpkg_root" --force-not-root --force-depends --log=/dev/null)
if "${dpkg_in_root[@]}" -i "$deb" >"$tmp/dpkg.log" 2>&1 && "${dpkg_in_root[@]}" -r olt >>"$tmp/dpkg.log" 2>&1; then
  left=$(dpkg-query --root="$dpkg_root" -W -f='${db:Status-Abbrev}' olt 2>/dev/null)
  [ -z "$left" ] || fail "after dpkg -r the package is still listed as '$left'"
  files=$(find "$dpkg_root" -path "$dpkg_root/var" -prune -o ! -type d -print)
  [ -z "$files" ] || fail "dpkg -r left $files"
else
  cat "$tmp/dpkg.log"
  fail "dpkg could not install and remove the package in a root of its own"
fi

dpkg-deb -x "$deb" "$tmp/root"
# The copyright file in Debian's machine-readable format, with the LICENSE file's terms for the
# source and the GPL, version 2, for the glyph tables generated from console-data.
copyright=$tmp/root/usr/share/doc/olt/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qxF 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
licence=$root_dir/LICENSE
diff <(sed -n '/^Permission/,$p' "$licence") \
  <(sed -n '/^ Permission/,/^$/p' "$copyright" | sed '/^$/d; s/^ //; s/^\.$//') >"$tmp/licence.diff" ||
  { cat "$tmp/licence.diff"; fail "the copyright file's licence text is not LICENSE's"; }
/usr/bin/python3 - "$copyright" >"$tmp/dep5" 2>&1 <<'PY' || { cat "$tmp/dep5"; fail "the copyright file does not parse as DEP-5"; }
import sys
from debian import copyright
with open(sys.argv[1], encoding="utf-8") as f:
    parsed = copyright.Copyright(f, strict=True)
stanzas = {p.files: p for p in parsed.all_files_paragraphs()}
# Every stanza names files of the source; the glyph tables are a build product, told of in
# the header, whose licence is that of the programs as built.
assert list(stanzas) == [("*",)], "stanzas for %s" % list(stanzas)
assert stanzas[("*",)].license.synopsis == "Expat", "the source is not under Expat"
header = parsed.header
assert header.license.synopsis == "GPL-2", "the programs as built are under " + header.license.synopsis
for words in ("console-data", "kbd package", "unknown"):
    assert words in header.comment + header.copyright, "the header does not say " + words
assert "make dist" in header.source and "apt-get source" in header.source, "no Source: " + str(header.source)
contact = " ".join(header.upstream_contact)
assert "@" in contact and ".invalid>" in contact, contact
assert "/usr/share/common-licenses/GPL-2" in header.license.text, "no GPL-2 licence text"
PY

# Every ELF file is hardened as dpkg-buildflags' hardening=+all asks (support/hardened.sh).
elves=()
while IFS= read -r path; do
  file -b "$path" | grep -q '^ELF' && elves+=("$path")
done < <(find "$tmp/root" -type f | sort)
[ ${#elves[@]} -eq 3 ] || fail "the package holds ${#elves[@]} ELF files, not olt and its two modules"
bash "$root_dir/tests/support/hardened.sh" "${elves[@]}" >"$tmp/hardening" 2>&1 ||
  { cat "$tmp/hardening"; fail "hardening-check finds an unhardened file"; }

# The debug symbols: every ELF file stripped, its symbols in olt-dbgsym under its build id.
ddeb=$tmp/olt-dbgsym_${debversion}_${arch}.ddeb
if [ -f "$ddeb" ]; then
  dpkg-deb -x "$ddeb" "$tmp/dbgsym"
  [ "$(dpkg-deb -f "$ddeb" Depends)" = "olt (= $debversion)" ] || fail "olt-dbgsym depends on '$(dpkg-deb -f "$ddeb" Depends)'"
  for elf in "${elves[@]}"; do
    file -b "$elf" | grep -q ', stripped' || fail "${elf#"$tmp/root"} is not stripped"
    id=$(readelf -n "$elf" | sed -n 's/.*Build ID: //p')
    symbols=$tmp/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    [ -f "$symbols" ] && file -b "$symbols" | grep -q 'with debug_info' ||
      fail "olt-dbgsym has no symbols for ${elf#"$tmp/root"} (build id $id)"
  done
else
  fail "cpack wrote no $(basename "$ddeb")"
fi

"$tmp/root/usr/bin/olt" --version | grep -qxF "olt $version" || fail "the packaged binary runs not"
# Without a display the program gets as far as its window module, which then finds no display
# and says so in one line of its own, naming both ways on, with no other library's line before.
finds_its_window() {  # INSTALLED_OLT
  local message
  message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$1" 2>&1)
  [ $? -eq 1 ] && [ "$message" = "olt: no display could be opened (DISPLAY is not set); for a run without a window use --headless" ] ||
    fail "$1 without a display: '$message'"
}
finds_its_window "$tmp/root/usr/bin/olt"

# The icons: every size of the theme, yellow letters on a black square with rounded corners.
for size in "${icon_sizes[@]}"; do
  icon=$tmp/root/usr/share/icons/hicolor/${size}x${size}/apps/olt.png
  file "$icon" | grep -qF "PNG image data, $size x $size, 8-bit/color RGBA," || fail "the $size-pixel icon: $(file "$icon")"
  convert "$icon" -depth 8 rgba:- | od -An -v -tx1 -w4 >"$tmp/pixels"
  corner=$(head -1 "$tmp/pixels")
  [[ "$corner" == *" 00" ]] || fail "the $size-pixel icon's corner is '$corner', not transparent"
  grep -qx ' ff ff 55 ff' "$tmp/pixels" || fail "the $size-pixel icon has no opaque yellow pixel"
done
# The scalable icon is the 128-pixel one, square for square: its letters' squares are the
# yellow pixels, on a black backing that fills it.
/usr/bin/python3 - "$tmp/root/usr/share/icons/hicolor" >"$tmp/svg" 2>&1 <<'PY' || { cat "$tmp/svg"; fail "the scalable icon is not the 128-pixel one"; }
import subprocess, sys, xml.etree.ElementTree as ET
icons = sys.argv[1]
svg = ET.parse(icons + "/scalable/apps/olt.svg").getroot()
assert svg.get("viewBox") == "0 0 128 128", svg.get("viewBox")
backing = svg.find("{http://www.w3.org/2000/svg}rect")
assert backing is not None and backing.get("fill") == "#000000", "no black backing square"
assert (backing.get("width"), backing.get("height")) == ("128", "128"), "the backing is not the icon's size"
painted = set()
for rect in svg.find("{http://www.w3.org/2000/svg}g").iter("{http://www.w3.org/2000/svg}rect"):
    x, y, w, h = (int(rect.get(k)) for k in ("x", "y", "width", "height"))
    painted |= {(px, py) for px in range(x, x + w) for py in range(y, y + h)}
rgba = subprocess.run(["convert", icons + "/128x128/apps/olt.png", "-depth", "8", "rgba:-"],
                      capture_output=True, check=True).stdout
opaque = {(i % 128, i // 128) for i in range(128 * 128) if rgba[i * 4:i * 4 + 4] == b"\xff\xff\x55\xff"}
assert painted and painted == opaque, "%d squares against %d opaque pixels" % (len(painted), len(opaque))
PY

# What a software store reads: valid AppStream, this version's release, the desktop entry.
metainfo=$tmp/root/usr/share/metainfo/olt.metainfo.xml
# The one warning left: the id is not in reverse-DNS form, for the project has no domain of its own.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" >"$tmp/appstream" 2>&1 ||
  { cat "$tmp/appstream"; fail "appstreamcli rejects the metainfo"; }
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -qF '<launchable type="desktop-id">olt.desktop</launchable>' "$metainfo" || fail "the metainfo launches no olt.desktop"
for lang in ru lt; do
  grep -qF "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no $lang summary"
done
grep -qi 'example\.' "$metainfo" && fail "the metainfo names a placeholder"
zcat "$tmp/root/usr/share/man/man1/olt.1.gz" | grep -qF "\"olt $version\"" ||
  fail "the manual page does not carry version $version"

# lintian, pedantic and with its notes: no tag but these, each for its reason.
#   malformed-contact: the project has no mail address of its own yet, and none is made up
#   spelling-error-in-binary characte: the compiler stores "character" as two immediate words
#   cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package: olt-dbgsym's
#     documentation is olt's, which it depends on at the same version
#   hardening-no-fortify-functions on the program alone: none of its calls has a buffer size the
#     compiler knows (support/hardened.sh checks that the flag was in the build)
explained='^[EWIP]: olt(-dbgsym)?: (malformed-contact Maintainer olt|spelling-error-in-binary characte character |cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package|hardening-no-fortify-functions \[usr/bin/olt\]$)'
lintian -I --pedantic "$deb" "$ddeb" 2>&1 | grep -v 'running with root privileges' >"$tmp/lintian"
cat "$tmp/lintian"
grep 'hardening' "$tmp/lintian" | grep -vq 'hardening-no-fortify-functions \[usr/bin/olt\]$' &&
  fail "lintian reports a hardening tag"
unexplained=$(grep -vE "$explained" "$tmp/lintian")
[ -z "$unexplained" ] || fail "lintian reports tags without a reason here: $unexplained"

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
