#!/usr/bin/env bash
# The make targets that need none of the tests' packages work on a fresh clone without them:
# in a mount namespace of its own, GoogleTest and Google Benchmark (headers, CMake files,
# sources) are hidden under empty folders, and each target runs in turn on one clone, starting
# with the cross builds, which take the native build's tables. Each must end well (`make run`
# as far as the window, which finds no display here), and `make docs` must leave the
# committed pictures as they are.
#   bash tests/fresh_clone_targets_test.sh [PATH_TO_OLT]   (the program is not used: the clone builds its own)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
hidden=(/usr/include/gtest /usr/include/gmock /usr/include/benchmark /usr/src/googletest
  /usr/lib/x86_64-linux-gnu/cmake/GTest /usr/lib/x86_64-linux-gnu/cmake/benchmark)

if [ "${1:-}" != --inside ]; then
  # Root may mount in a namespace of its own; another user maps itself to root in a user
  # namespace for that.
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  exec unshare "${as_root[@]}" -m bash "$0" --inside
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for dir in "${hidden[@]}"; do
  [ -d "$dir" ] || continue
  mount -t tmpfs -o size=1m,mode=755 none "$dir" || { echo "FAIL: cannot hide $dir"; exit 1; }
done
[ ! -e /usr/include/gtest/gtest.h ] || { echo "FAIL: GoogleTest is still in sight"; exit 1; }

git clone -q --no-local "$root" "$tmp/olt" || { echo "FAIL: cannot clone $root"; exit 1; }
jobs=${OLT_TARGETS_JOBS:-4}
target() {  # NAME [MAKE VARIABLES...]: runs make NAME, keeps the log, true when it ended well
  local name=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY make -C "$tmp/olt" "$name" JOBS="$jobs" "$@" \
    >"$tmp/$name.log" 2>&1
}
for name in web windows package docs; do
  target "$name" || { tail -25 "$tmp/$name.log"; fail "make $name failed without the tests' packages"; }
done
target bench BENCH_ARGS="--runs 1" ||
  { tail -25 "$tmp/bench.log"; fail "make bench failed without the tests' packages"; }
target fuzz FUZZ_SECONDS=2 ||
  { tail -25 "$tmp/fuzz.log"; fail "make fuzz failed without the tests' packages"; }
target run
grep -qF 'no display could be opened' "$tmp/run.log" ||
  { tail -25 "$tmp/run.log"; fail "make run did not start the program"; }

[ -f "$tmp/olt/build-web/page/index.html" ] || fail "make web made no page"
[ -f "$tmp/olt/build-win/olt.exe" ] || fail "make windows made no olt.exe"
[ ! -e "$tmp/olt/build-win/olt_tests.exe" ] || fail "make windows built the Windows unit suite too"
ls "$tmp"/olt/build/olt_*.deb >/dev/null 2>&1 || fail "make package made no .deb"
changed=$(git -C "$tmp/olt" status --porcelain docs)
[ -z "$changed" ] || fail "make docs changed the committed pictures: $changed"
grep -q 'GTest\|gtest' "$tmp/olt/build/CMakeCache.txt" && grep -q '^OLT_BUILD_TESTS:BOOL=ON' "$tmp/olt/build/CMakeCache.txt" &&
  fail "the targets configured the tests"

[ "$failures" -eq 0 ] && echo "make web, windows, package, docs, bench, fuzz and run: each worked without GoogleTest and Google Benchmark"
[ "$failures" -eq 0 ]
