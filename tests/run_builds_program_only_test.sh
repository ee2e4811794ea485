#!/usr/bin/env bash
# `make run` on a clean clone compiles the program and its window modules (and the build-time
# tools they need) before the window opens, and no test or benchmark: every object it builds
# belongs to a target of that set. The window itself finds no display here, which is fine.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

git clone -q --no-local "$root" "$tmp/olt" || { echo "FAIL: cannot clone $root"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY make -C "$tmp/olt" run JOBS=2 >"$tmp/run.log" 2>&1

[ -x "$tmp/olt/build/olt" ] || { tail -30 "$tmp/run.log"; fail "make run built no olt"; }
grep -qF 'no display could be opened' "$tmp/run.log" || fail "make run did not start the program"

# The object files under each target's folder: only the program's own targets may have any.
allowed=" olt olt_draw olt_console olt_script olt_files olt_app olt_screens olt_title olt_menus olt_entry olt_translate olt_calc olt_info olt_headless olt_window_shell olt_window_loader olt_xlib olt_sdl olt_x11 olt_window olt_window_x11 psf2cpp make_icons "
objects=0
while IFS= read -r object; do
  objects=$((objects + 1))
  target=$(sed -n 's|.*/CMakeFiles/\([^/]*\)\.dir/.*|\1|p' <<<"$object")
  [[ "$allowed" == *" $target "* ]] || fail "make run compiled $object, of $target"
done < <(find "$tmp/olt/build" -name '*.o' | sort)
[ "$objects" -gt 0 ] || fail "make run compiled nothing that this test could find"
echo "make run compiled $objects objects"
[ "$failures" -eq 0 ]
