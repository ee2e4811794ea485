#!/usr/bin/env bash
# The download as a Windows user gets it: olt-<version>-win64.zip holds olt.exe, a README.txt
# for Windows, the licence, the GPL-2 of the glyph data and the notice of winpthreads (all CRLF),
# and the source tarball of the commit it was built from; its members' times and modes are
# fixed, so that another build of the commit gives the same bytes; its olt.exe carries an icon,
# version information and a manifest of the project's version, needs no DLL that Windows lacks,
# and, unpacked into a Wine prefix made for it alone, draws the same pictures as the Linux
# program and ends with the same status.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/zip_test.sh PATH_TO_LINUX_OLT
set -uo pipefail
olt=${1:?usage: zip_test.sh PATH_TO_LINUX_OLT}
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/wine.sh"
work=$(mktemp -d)
trap 'stop_wine "$work/prefix"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$("$olt" --version | head -1 | cut -d' ' -f2)
zip=$win_build/olt-$version-win64.zip
[ -f "$zip" ] || { echo "FAIL: no $zip (make windows writes it)"; exit 1; }
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
members="GPL-2.txt LICENSE.txt README.txt WINPTHREADS.txt olt-$version.tar.xz olt.com olt.exe "
[ "$listed" = "$members" ] || fail "the zip holds '$listed', not $members"
unzip -q "$zip" -d "$work/unpacked" || { echo "FAIL: cannot unpack $zip"; exit 1; }
cmp -s <(tr -d '\r' <"$work/unpacked/LICENSE.txt") "$root/LICENSE" ||
  fail "the zip's LICENSE.txt is not the project's LICENSE"
# Every member in name order, of one time, files 0644 and the program 0755, with no extra fields
# that would carry a build's own owners or times.
unzip -Zl "$zip" | awk 'NF >= 9 && $1 ~ /^-/ {print $1, $8, $9, $NF}' >"$work/members"
[ "$(awk '{print $NF}' "$work/members" | LC_ALL=C sort | tr '\n' ' ')" = "$(awk '{print $NF}' "$work/members" | tr '\n' ' ')" ] ||
  fail "the zip's members are not in name order"
[ "$(awk '{print $2, $3}' "$work/members" | sort -u | wc -l)" -eq 1 ] ||
  fail "the zip's members have different times: $(cat "$work/members")"
odd=$(awk '!($1 == "-rw-r--r--" || ($1 == "-rwxr-xr-x" && ($NF == "olt.exe" || $NF == "olt.com")))' "$work/members")
[ -z "$odd" ] || fail "members of other modes: $odd"
unzip -Zv "$zip" | grep -q 'length of extra field: *[1-9]' && fail "a member carries extra fields"
# The source it was built from, as make dist writes it for the same commit.
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
  "$root/scripts/make-dist.sh" "$work/dist" >/dev/null 2>&1 || fail "make-dist.sh failed"
  cmp -s "$work/unpacked/olt-$version.tar.xz" "$work/dist/olt-$version.tar.xz" ||
    fail "the zip's olt-$version.tar.xz is not the last commit's tarball"
fi
tar -tJf "$work/unpacked/olt-$version.tar.xz" | grep -x "olt-$version/LICENSE" >/dev/null ||
  fail "the zip's source tarball holds no olt-$version/LICENSE"
grep -q 'winpthreads' "$work/unpacked/WINPTHREADS.txt" && grep -q 'Permission is hereby granted' "$work/unpacked/WINPTHREADS.txt" ||
  fail "WINPTHREADS.txt does not give winpthreads' copyright and licence"
# Packed again later, under another umask and time zone, from files of other times: the same bytes.
mkdir -p "$work/again"
touch "$win_build/olt.exe"
config=$(cd "$win_build" && pwd)/CPackConfig.cmake
(umask 002 && cd "$work/again" && TZ=Asia/Tokyo cpack -G ZIP --config "$config" \
  -B "$work/again") >"$work/again.log" 2>&1 || { cat "$work/again.log"; fail "cpack could not pack the zip again"; }
cmp -s "$zip" "$work/again/$(basename "$zip")" || fail "the zip packed again differs from $zip"
# Windows' line ends, every line; the GPL's text as Debian keeps it.
for text in README.txt GPL-2.txt LICENSE.txt WINPTHREADS.txt; do
  lines=$(wc -l <"$work/unpacked/$text")
  crlf=$(grep -c $'\r$' "$work/unpacked/$text")
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$text: $crlf of $lines lines end in CRLF"
done
cmp -s <(tr -d '\r' <"$work/unpacked/GPL-2.txt") /usr/share/common-licenses/GPL-2 ||
  fail "the zip's GPL-2.txt is not the GPL, version 2"
readme=$(tr -d '\r' <"$work/unpacked/README.txt")
for needed in "OLT $version for 64-bit Windows" "--headless --keys" "Exit statuses" "MIT License" \
  "GNU General Public" "console-data" "GPL-2.txt" "olt.com" '.\olt --help' '$LASTEXITCODE' \
  "@echo off" "More info" "Run anyway" "6    out of memory"; do
  [[ "$readme" == *"$needed"* ]] || fail "README.txt does not say '$needed'"
done
[[ "$readme" == *"make "* || "$readme" == *"apt"* ]] && fail "README.txt speaks of Linux building"

# A windowed program, so that Explorer opens no console beside it.
headers=$(x86_64-w64-mingw32-objdump -p "$work/unpacked/olt.exe")
grep -qE '^Subsystem.*\(Windows GUI\)' <<<"$headers" || fail "olt.exe is not a Windows GUI program"
# Its twin for consoles, which cmd and PowerShell wait for.
grep -qE '^Subsystem.*\(Windows CUI\)' <<<"$(x86_64-w64-mingw32-objdump -p "$work/unpacked/olt.com")" ||
  fail "olt.com is not a console program"
# Its resources: an icon group (type 14) with its icons (3), the version (16), the manifest (24).
types=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$headers" |
  sed -n 's/^0[0-9a-f][0-9a-f]   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' ')
[ "$types" = "3 e 10 18 " ] || fail "olt.exe's resource types are '$types', not icon, icon group, version, manifest"
# The icon group holds the seven sizes Windows' shell asks for, 16 to 256 pixels.
icons=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$headers" |
  sed -n '/^010   Entry: ID: 0x000003,/{n;s/.*IDs: \([0-9]*\)$/\1/p;}')
[ "$icons" = 7 ] || fail "olt.exe holds '$icons' icons, not the 7 sizes from 16 to 256 pixels"
wide=$(strings -el -n 3 "$work/unpacked/olt.exe")
for pair in "ProductVersion=$version" "FileVersion=$version" "OriginalFilename=olt.exe" "ProductName=OLT" \
  "FileDescription=OLT"; do
  grep -A1 -xF "${pair%%=*}" <<<"$wide" | tail -1 | grep -qxF "${pair#*=}" ||
    fail "olt.exe's version information has no ${pair%%=*} '${pair#*=}'"
done
grep -A1 -xF LegalCopyright <<<"$wide" | tail -1 | grep -q 'GPL-2' ||
  fail "olt.exe's copyright does not name the GPL-2"
strings "$work/unpacked/olt.exe" | grep -qF "name=\"olt\" version=\"$version.0\"" ||
  fail "olt.exe's manifest does not carry version $version.0"

# The manifest's entries, read from the resources' bytes as objdump dumps them, in both
# programs: paths past 260 characters, each monitor's DPI, the system's look for the message
# box, UTF-8 as the code page.
for program in olt.exe olt.com; do
  manifest=$(x86_64-w64-mingw32-objdump -s -j .rsrc "$work/unpacked/$program" |
    awk '/^ [0-9a-f]+ /{ n = index(substr($0, 2), " "); print substr($0, n + 2, 35) }' |
    tr -d ' \n' | perl -0777 -ne 'print pack("H*", $_)' | tr -d '\0' | tr '\n' ' ')
  for entry in '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>'; do
    [[ "$manifest" == *"$entry"* ]] || fail "$program's manifest lacks $entry"
  done
done

# Every DLL it imports comes with Windows: the C and C++ runtimes and the threads are linked in.
allowed=" kernel32.dll user32.dll gdi32.dll winmm.dll msvcrt.dll "
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers")
[ -n "$imports" ] || fail "objdump found no imported DLL in olt.exe"
for dll in $imports; do
  [[ "$allowed" == *" $dll "* ]] || fail "olt.exe needs $dll, which Windows does not bring"
done

# A fresh prefix, so that nothing of the build's own takes part (Wine exits 53 on a missing DLL).
make_prefix "$work/prefix" || { echo "FAIL: wineboot --init made no prefix"; exit 1; }
start_wine "$work/prefix"
write_launcher "$work/olt.exe" "$work/unpacked/olt.exe" "$work/prefix"
for keys in '{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}' '{Left}{Enter}{Enter}{Enter}{Enter}12 Жё'; do
  "$olt" --headless --keys "$keys" --screenshot "$work/linux.png"
  linux_status=$?
  "$work/olt.exe" --headless --keys "$keys" --screenshot "$work/windows.png"
  windows_status=$?
  [ "$windows_status" -eq "$linux_status" ] ||
    fail "'$keys': the zip's olt.exe ended with $windows_status, the Linux program with $linux_status"
  differing=$(compare -metric AE "$work/windows.png" "$work/linux.png" null: 2>&1)
  [ "$differing" = 0 ] || fail "'$keys': the zip's olt.exe drew another picture ($differing pixels)"
done
"$work/olt.exe" --version >"$work/version" || fail "olt.exe --version failed"
grep -qF "MIT" "$work/version" && grep -qF "GPL" "$work/version" ||
  fail "olt.exe --version does not name both licences: $(cat "$work/version")"

[ "$failures" -eq 0 ] && echo "zip test: all checks passed"
[ "$failures" -eq 0 ]
