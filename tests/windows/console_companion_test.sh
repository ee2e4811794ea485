#!/usr/bin/env bash
# olt.com, the console twin of olt.exe, as a console user meets it: typed as `olt` at cmd's
# prompt in a folder holding both programs, it is the one that runs (.COM before .EXE), cmd
# waits for it, its lines come before the next prompt and its status is %ERRORLEVEL%; a batch
# file sees the statuses too; and what it prints is what the Linux program prints, byte for
# byte, with the same status.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/console_companion_test.sh PATH_TO_LINUX_OLT
set -uo pipefail
olt=${1:?usage: console_companion_test.sh PATH_TO_LINUX_OLT}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
[ -f "$win_build/olt.com" ] || { echo "FAIL: no $win_build/olt.com (make windows builds it)"; exit 1; }
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }
work=$(mktemp -d)
prefix=$(private_prefix) || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT
start_wine "$prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

grep -qE '^Subsystem.*\(Windows CUI\)' <<<"$(x86_64-w64-mingw32-objdump -p "$win_build/olt.com")" ||
  fail "olt.com is not a console program"
mkdir "$work/folder"
cp "$win_build/olt.exe" "$win_build/olt.com" "$work/folder/"
cd "$work/folder" || exit 1

# cmd reading its commands as typed (not /c, which waits for any program): it waits only for
# a console program. Its output: the banner, the prompt, olt's two lines, the status, the
# prompt once more and nothing after it.
interactive() {  # LINE: cmd's output for the line typed at its prompt
  # Into a file, not a pipe: the Wine services the first run starts would hold a pipe open.
  printf '%s\r\n' "$1" | WINEPREFIX=$prefix timeout 120 "${wine[@]}" cmd >"$work/cmd.out" 2>&1
  tr -d '\r' <"$work/cmd.out"
}
got=$(interactive "olt --bogus & echo status %ERRORLEVEL%")
prompt='Z:'$(pwd | tr / '\\')'>'
want="$prompt"$'olt: unknown option \x27--bogus\x27\nTry \x27olt --help\x27 for more information.\nstatus 2\n\n'"$prompt"
[[ "$got" == *"$want" ]] || fail "typed at cmd's prompt, 'olt --bogus & echo status %ERRORLEVEL%' gave:
$got
--- instead of ending with:
$want"

# cmd /c, which waits for any program, in Wine's cmd (which expands %ERRORLEVEL% as it comes
# to it): the lines, then the status.
WINEPREFIX=$prefix timeout 120 "${wine[@]}" cmd /c "olt --bogus & echo %ERRORLEVEL%" >"$work/c.out" 2>&1
got=$(tr -d '\r' <"$work/c.out")
[ "$got" = $'olt: unknown option \'--bogus\'\nTry \'olt --help\' for more information.\n2' ] ||
  fail "cmd /c \"olt --bogus & echo %ERRORLEVEL%\" printed '$got'"

# A batch file sees each run's status.
printf '%s\r\n' '@echo off' 'olt --headless --keys "{Esc}"' 'echo esc %ERRORLEVEL%' \
  'olt --headless --keys "{Enter}"' 'echo waiting %ERRORLEVEL%' \
  'olt --headless --keys-file missing.txt 2>NUL' 'echo missing %ERRORLEVEL%' >walk.bat
WINEPREFIX=$prefix timeout 120 "${wine[@]}" cmd /c walk.bat >"$work/walk.out" 2>&1
got=$(tr -d '\r' <"$work/walk.out")
[ "$got" = $'esc 0\nwaiting 3\nmissing 2' ] || fail "walk.bat printed '$got', not the statuses 0, 3 and 2"

# The commands a user tries first, against the Linux program: stdout, stderr and status alike.
# The help and the version speak of Windows, so those are held against olt.exe's own.
run_both() {  # NAME ARGS...: olt.com and the Linux program with the same arguments
  local name=$1
  shift
  WINEPREFIX=$prefix timeout 120 "${wine[@]}" olt.com "$@" >"$work/$name.com.out" 2>"$work/$name.com.err"
  echo $? >"$work/$name.com.status"
  "$olt" "$@" >"$work/$name.linux.out" 2>"$work/$name.linux.err"
  echo $? >"$work/$name.linux.status"
}
while IFS='|' read -r name args; do
  eval "set -- $args"
  run_both "$name" "$@"
  for part in status out err; do
    cmp -s "$work/$name.com.$part" "$work/$name.linux.$part" ||
      fail "olt $args: olt.com's $part differs from the Linux program's:
$(diff "$work/$name.com.$part" "$work/$name.linux.$part" | head -8)"
  done
done <<'EOF'
question|--headless --keys '{Enter}{Enter}{Enter}{Enter}17{Enter}' --text
menu|--headless --seed 1 --keys '{Left}{Enter}' --text
cyrillic|--headless --keys '{Left}{Enter}{Enter}{Enter}{Enter}12 Жё' --text
esc|--headless --keys '{Esc}'
break|--headless --keys '{Enter}{Ctrl-Break}'
bogus|--bogus
scale|--scale 0
token|--headless --keys 'ab {Enterr}'
EOF
for args in --help --version; do
  WINEPREFIX=$prefix timeout 120 "${wine[@]}" olt.com $args >"$work/com" 2>&1
  WINEPREFIX=$prefix timeout 120 "${wine[@]}" olt.exe $args >"$work/exe" 2>&1
  [ -s "$work/com" ] && cmp -s "$work/com" "$work/exe" || fail "olt.com $args differs from olt.exe $args"
  cp "$work/com" "$work/windows$args"
done
# They speak of what a Windows user has: the statuses there, and the files beside olt.exe.
help=$(cat "$work/windows--help")
for line in "  1 the window could not be opened or drawn" "  6 out of memory" "  255 Ctrl-Break"; do
  grep -qxF -- "$line" <<<"$help" || fail "olt --help on Windows does not list '$line'"
done
for gone in "display" "signal" "SIGTERM"; do
  grep -qF -- "$gone" <<<"$(sed -n '/^Exit status/,$p' <<<"$help")" &&
    fail "olt --help on Windows lists a status of '$gone'"
done
version=$(cat "$work/windows--version")
[[ "$version" == *"LICENSE.txt and GPL-2.txt beside olt.exe"* && "$version" != *"/usr/share"* ]] ||
  fail "olt --version on Windows says: $version"
# The screenshot, the same file byte for byte.
keys='{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}'
WINEPREFIX=$prefix timeout 120 "${wine[@]}" olt.com --headless --keys "$keys" --screenshot com.png
com_status=$?
"$olt" --headless --keys "$keys" --screenshot linux.png
linux_status=$?
[ "$com_status" = "$linux_status" ] || fail "the screenshot run ended with $com_status, on Linux $linux_status"
cmp -s com.png linux.png || fail "olt.com's screenshot differs from the Linux program's"

[ "$failures" -eq 0 ] && echo "console companion test: all checks passed"
[ "$failures" -eq 0 ]
