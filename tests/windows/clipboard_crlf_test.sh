#!/usr/bin/env bash
# A copy from olt.exe's window as another Windows program reads it: Ctrl+C at the main menu
# puts its lines on the clipboard (CF_UNICODETEXT) ended with CR LF, as Windows' text is, so
# that a classic edit control pastes them as lines; the copy of a result, one line, holds no
# line end.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/clipboard_crlf_test.sh PATH_TO_LINUX_OLT
set -u
olt_linux=${1:?usage: clipboard_crlf_test.sh PATH_TO_LINUX_OLT}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine.sh"
test_name=clipboard_crlf
source "$here/../x11/window_session.sh"
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }
prefix=$(private_prefix) || { echo "FAIL: no Wine prefix of the test's own"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$prefix"; cleanup' EXIT
x86_64-w64-mingw32-gcc-posix -municode -O1 -o "$work/clipboard_reader.exe" "$here/clipboard_reader.c" \
  2>"$work/cc.log" || { cat "$work/cc.log"; echo "FAIL: cannot build the clipboard reader"; exit 1; }
start_xvfb 800x600
start_wine "$prefix"
olt=$work/olt
write_launcher "$olt" "$win_build/olt.exe" "$prefix"

# Waits until the clipboard holds the expected bytes, as the reader writes them.
expect_clipboard() {  # expected-file label
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    rm -f "$work/clip"
    WINEPREFIX=$prefix timeout 60 "${wine[@]}" "$work/clipboard_reader.exe" "Z:$work/clip" \
      >/dev/null 2>&1
    cmp -s "$work/clip" "$1" && return 0
    sleep 0.1
  done
  fail "$2: the clipboard holds '$(od -c "$work/clip" 2>/dev/null | head -5)', not '$(od -c "$1" | head -5)'"
}

# The main menu's texts as --text prints them, with Windows' line ends and no last line end.
"$olt_linux" --headless --keys '{Enter}' --text >"$work/menu.lf"
sed 's/$/\r/' "$work/menu.lf" | head -c -2 >"$work/menu.crlf"
[ "$(wc -l <"$work/menu.lf")" -gt 2 ] || fail "the main menu has no lines to copy"
stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}
if start_window --scale 1; then
  keys Return ctrl+c
  expect_clipboard "$work/menu.crlf" "the main menu's lines"
  stop_window
fi
# Octal 17 in binary.
printf '1111' >"$work/result"
if start_window --scale 1; then
  keys Return Return Return Return 1 7 Return ctrl+c
  expect_clipboard "$work/result" "the octal 17's result"
  stop_window
fi
finish
