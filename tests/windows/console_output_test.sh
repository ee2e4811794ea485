#!/usr/bin/env bash
# What reaches a real console: Wine gives a program run on a terminal a console of its own, so
# cmd runs here in a pseudo-terminal (script) and what the console shows is read back from it.
# olt.exe started from that console with `start /wait` attaches to it and prints there, its
# status in %ERRORLEVEL%; at code page 866 (Russian Windows' default) Cyrillic, to the console
# as to --text CON, reads as it does on Linux and is not the code page's reading of UTF-8 bytes.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/console_output_test.sh PATH_TO_LINUX_OLT
set -uo pipefail
olt=${1:?usage: console_output_test.sh PATH_TO_LINUX_OLT}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
command -v script >/dev/null || { echo "FAIL: script is missing: install the Debian package bsdutils"; exit 1; }
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }
work=$(mktemp -d)
prefix=$(private_prefix) || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT
start_wine "$prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir "$work/folder"
cp "$win_build/olt.exe" "$win_build/olt.com" "$work/folder/"
cd "$work/folder" || exit 1

# What the console shows for cmd /c LINE: its lines, without the terminal's control sequences
# and carriage returns.
console() {  # LINE
  printf '%s' "$1" >line.txt
  WINEPREFIX=$prefix timeout 120 script -qefc \
    "stty cols 250 2>/dev/null; $(printf '%q ' "${wine[@]}") cmd /c \"\$(cat line.txt)\"" /dev/null \
    </dev/null >"$work/console.raw" 2>&1
  sed -E 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console.raw" | tr -d '\r'
}

keys='{Left}{Enter}'
want=$("$olt" --headless --keys "$keys" --text)
[[ "$want" == *"ПЕРЕВОД"* ]] || fail "the Linux program's texts hold no Cyrillic: '$want'"
for target in "--text CON" "--text"; do
  got=$(console "chcp 866 >NUL & olt --headless --keys \"$keys\" $target & echo status %ERRORLEVEL%")
  [ "$got" = "$want"$'\nstatus 3' ] || fail "at code page 866, olt $target showed:
$got
--- not:
$want"
done

version=$("$olt" --version | head -1)
got=$(console "start /wait olt.exe --version & echo status %ERRORLEVEL%")
[ "$(head -1 <<<"$got")" = "$version" ] && [ "$(tail -1 <<<"$got")" = "status 0" ] ||
  fail "start /wait olt.exe --version showed '$got'"
got=$(console "start /wait olt.exe --bogus & echo status %ERRORLEVEL%")
[ "$got" = $'olt: unknown option \'--bogus\'\nTry \'olt --help\' for more information.\nstatus 2' ] ||
  fail "start /wait olt.exe --bogus showed '$got'"

[ "$failures" -eq 0 ] && echo "console output test: all checks passed"
[ "$failures" -eq 0 ]
