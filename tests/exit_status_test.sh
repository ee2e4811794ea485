#!/usr/bin/env bash
# The real binary's exit statuses and command-line answers.
set -u
olt=${1:?usage: exit_status_test.sh PATH_TO_OLT}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect STATUS STDERR_SUBSTRING ARGS...
expect() {
  local want=$1 message=$2
  shift 2
  "$olt" "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: olt $* exited $got, expected $want"; cat "$tmp/err"; failures=$((failures + 1))
  elif [ -n "$message" ] && ! grep -qF -- "$message" "$tmp/err"; then
    echo "FAIL: olt $* did not say '$message' on stderr:"; cat "$tmp/err"; failures=$((failures + 1))
  fi
}

expect 0 "" --headless --keys '{Esc}'
expect 0 "" --headless --keys '{Enter}{Up}{Enter}'
expect 3 "" --headless --keys '{Enter}' --screenshot "$tmp/menu.png"
expect 3 "" --headless --keys ''
expect 2 "--headless needs --keys SCRIPT or --keys-file FILE" --headless
expect 3 "" --headless --keys='{Enter}' --screenshot="$tmp/eq.png" --
[ -s "$tmp/eq.png" ] || { echo "FAIL: --screenshot=FILE wrote nothing"; failures=$((failures + 1)); }
expect 255 "" --headless --keys '{Enter}{Ctrl-Break}'
expect 255 "" --headless --keys '{Wait:50}{Ctrl-Break}'
expect 2 "unknown option '--bogus'" --bogus
expect 2 "--scale needs a number from 1 to 8, not '0'" --scale 0
expect 2 "--seed needs a whole number" --headless --seed abc
expect 2 "unknown key token '{Enterr}' at position 4" --headless --keys 'ab {Enterr}'
expect 2 "cannot read the key file" --headless --keys-file "$tmp/missing"
expect 2 "--keys is given more than once" --headless --keys '{Esc}' --keys '{Enter}'
expect 2 "--screenshot is given more than once" --headless --keys '{Esc}' --screenshot "$tmp/a.png" --screenshot "$tmp/b.png"
expect 2 "--keys needs a value, not the option '--screenshot'" --headless --keys --screenshot "$tmp/c.png"
expect 2 "': Is a directory" --headless --keys-file "$tmp"
expect 4 "cannot write '$tmp/no/such/dir/x.png': No such file or directory" --headless --keys '{Enter}' --screenshot "$tmp/no/such/dir/x.png"
# An empty file name is bad usage before the run; the script never runs.
expect 2 "--screenshot needs a file name, not ''" --headless --keys '{Enter}{Enter}{Up}{Enter}' --screenshot ''
# Control characters given on the command line reach the terminal only as \xNN.
for args in $'--x\e]0;PWNED\a\e[2J' "--scale"$'\n'$'\e[2J' "--headless --seed "$'\e[2J'; do
  # shellcheck disable=SC2086
  "$olt" $args >/dev/null 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 2 ] || LC_ALL=C grep -q $'[\x01-\x09\x0B-\x1F\x7F]' "$tmp/err" ||
    [ "$(wc -l <"$tmp/err")" -ne 2 ]; then
    echo "FAIL: control characters in '$(printf %q "$args")': status $status, said $(od -c "$tmp/err" | head -3)"
    failures=$((failures + 1))
  fi
done
expect 0 "" --help
grep -q 'Exit status' "$tmp/out" || { echo "FAIL: --help lists no exit statuses"; failures=$((failures + 1)); }
expect 0 "" --version
grep -qE '^olt [0-9]+\.[0-9]+\.[0-9]+$' "$tmp/out" || { echo "FAIL: --version printed '$(cat "$tmp/out")'"; failures=$((failures + 1)); }
grep -qF 'MIT License' "$tmp/out" || { echo "FAIL: --version does not name the licence"; failures=$((failures + 1)); }

# A key file may be laid out in lines.
printf '{Enter}\n{Down}\n' >"$tmp/keys"
expect 3 "" --headless --keys-file "$tmp/keys" --screenshot "$tmp/file.png"
expect 3 "" --headless --keys '{Enter}{Down}' --screenshot "$tmp/inline.png"
cmp -s "$tmp/file.png" "$tmp/inline.png" || { echo "FAIL: a key file in lines differs from the same keys inline"; failures=$((failures + 1)); }

# The screenshot: a 640 x 480 8-bit RGB PNG.
header=$(od -An -tx1 -j16 -N10 "$tmp/menu.png" | tr -d ' \n')
[ "$header" = "00000280000001e00802" ] || { echo "FAIL: screenshot header $header is not 640x480 8-bit RGB"; failures=$((failures + 1)); }

# Output lines end in a line feed alone, on Windows too.
expect 0 "" --help
! grep -q $'\r' "$tmp/out" || { echo "FAIL: --help wrote carriage returns"; failures=$((failures + 1)); }

# A program copied away from its window module says so, with the status of no window (1),
# and still runs headless: only a window needs the module. (olt.exe has its window linked in.)
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  cp "$olt" "$tmp/olt-alone"
  env DISPLAY=:0 "$tmp/olt-alone" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "cannot load the window: no olt-window" "$tmp/err"; then
    echo "FAIL: without its window module olt ended $status saying '$(cat "$tmp/err")'"
    failures=$((failures + 1))
  fi
  "$tmp/olt-alone" --headless --keys '{Esc}' || { echo "FAIL: a headless run needs the window module"; failures=$((failures + 1)); }
fi

# Every status of the program's one list is told in --help and in the README's table.
root=$(cd "$(dirname "$0")/.." && pwd)
"$olt" --help >"$tmp/help"
for status in $(sed -n 's/^ *k[A-Za-z]* = \([0-9]*\),.*/\1/p' "$root/src/platform/program_exit.h"); do
  # Windows has no display connection to lose: its --help leaves 5 out.
  if [ -z "${OLT_UNDER_WINE:-}" ] || [ "$status" != 5 ]; then
    sed -n '/^Exit status:/,/^$/p' "$tmp/help" | grep -qE "^ +$status[ +]" ||
      { echo "FAIL: --help does not tell exit status $status"; failures=$((failures + 1)); }
  fi
  sed -n '/^## Exit status/,/^## /p' "$root/README.md" | grep -qE "^\| $status[ |]" ||
    { echo "FAIL: the README's table does not tell exit status $status"; failures=$((failures + 1)); }
done

# (olt.exe has no module to load: none is found beside it.)
# A window module cut short (a full disk, an interrupted copy) is found damaged before it is
# loaded: mapping it would end in SIGBUS. Each module, cut to nothing, into its header, its code,
# its last byte.
mkdir "$tmp/cut"
cp "$olt" "$tmp/cut/olt"
for backend_module in sdl:olt-window.so x11:olt-window-x11.so; do
  name=${backend_module#*:}
  module="$(dirname "$olt")/$name"
  [ -e "$module" ] || continue
  module_size=$(stat -c %s "$module")
  for length in 0 40 4096 $((module_size / 2)) $((module_size - 1)); do
    head -c "$length" "$module" >"$tmp/cut/$name"
    env DISPLAY=:0 OLT_WINDOW_BACKEND="${backend_module%%:*}" "$tmp/cut/olt" >"$tmp/out" 2>"$tmp/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -qF "the window module is damaged: $tmp/cut/$name is $length bytes" "$tmp/err"; then
      echo "FAIL: $name cut to $length bytes ended $status saying '$(cat "$tmp/err")'"
      failures=$((failures + 1))
    fi
  done
  rm -f "$tmp/cut/$name"
done
# (olt.exe has one window, linked in.)
if [ -z "${OLT_UNDER_WINE:-}" ]; then
  # A window backend asked for by a name that is none says so, with the status of no window.
  env DISPLAY=:0 OLT_WINDOW_BACKEND=wayland "$olt" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "OLT_WINDOW_BACKEND is 'wayland': it must be sdl, x11 or unset" "$tmp/err"; then
    echo "FAIL: OLT_WINDOW_BACKEND=wayland ended $status saying '$(cat "$tmp/err")'"
    failures=$((failures + 1))
  fi
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
