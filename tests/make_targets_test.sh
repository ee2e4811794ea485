#!/usr/bin/env bash
# `make help` names every target of the Makefile, and `make install` puts a program that runs,
# with its modules, manual page and icons, under PREFIX; `make uninstall` takes it away again.
# sudo is asked for only when not root and the folder is not writable.
#   make_targets_test.sh PATH_TO_OLT   (its build folder is the one installed from)
set -u
olt=$(realpath "${1:?usage: make_targets_test.sh PATH_TO_OLT}")
build=$(dirname "$olt")
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

make -s -C "$root" help >"$tmp/help" || fail "make help failed"
targets=$(sed -n 's/^\.PHONY://p' "$root/Makefile" | tr ' ' '\n' | grep . | sort -u)
[ -n "$targets" ] || fail "no .PHONY targets found in the Makefile"
for target in $targets; do
  grep -qE "(^|[ (,])$target([ ,:;)]|$)" "$tmp/help" || fail "make help does not name '$target'"
done

prefix=$tmp/prefix
make -s -C "$root" install BUILD="$build" PREFIX="$prefix" >"$tmp/install.log" 2>&1 ||
  { tail -20 "$tmp/install.log"; fail "make install PREFIX=$prefix failed"; }
grep -q sudo "$tmp/install.log" && fail "make install into a writable folder asked for sudo"
for file in bin/olt lib/olt/olt-window.so lib/olt/olt-window-x11.so share/man/man1/olt.1.gz \
  share/applications/olt.desktop share/icons/hicolor/48x48/apps/olt.png share/doc/olt/copyright; do
  [ -f "$prefix/$file" ] || fail "make install left no $file under PREFIX"
done
# The installed program runs on its own, and finds its window module in ../lib/olt: with no
# display it says it could not open one, not that the module is missing.
text=$("$prefix/bin/olt" --headless --keys '{Enter}{Enter}{Enter}{Enter}17{Enter}' --text)
[ "$(echo "$text" | tail -1)" = 1111 ] || fail "the installed olt answered '$text' to octal 17"
message=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/olt" 2>&1 >/dev/null)
case "$message" in
  *"no display could be opened"*) ;;
  *) fail "the installed olt without a display said '$message'" ;;
esac

make -s -C "$root" uninstall BUILD="$build" >"$tmp/uninstall.log" 2>&1 ||
  { cat "$tmp/uninstall.log"; fail "make uninstall failed"; }
left=$(find "$prefix" -type f 2>/dev/null)
[ -z "$left" ] || fail "make uninstall left: $left"

# Where sudo comes in: never for root, and for anyone else only where the folder is not theirs.
make -n -C "$root" install BUILD="$build" PREFIX=/usr/local/olt-test >"$tmp/plan" 2>&1
if [ "$(id -u)" -eq 0 ] || [ -w /usr/local ]; then
  grep -q '^sudo ' "$tmp/plan" && fail "make install asks for sudo where it is not needed"
else
  grep -q '^sudo cmake --install' "$tmp/plan" || fail "make install into /usr/local lacks sudo"
fi
[ "$failures" -eq 0 ] && echo "make targets test: help names every target; install and uninstall work"
[ "$failures" -eq 0 ]
