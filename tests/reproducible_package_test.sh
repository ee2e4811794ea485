#!/usr/bin/env bash
# Two clean clones of the last commit, in folders of different names and depths, built under
# umask 022 and 002 in different time zones, each packaged with `make package`'s time stamp:
# the two olt .debs and the two olt-dbgsym .ddebs are byte for byte the same, and every folder
# in them is 0755 and every file 0644 (the program 0755).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

package_from_clone() {  # FOLDER UMASK TZ
  local clone=$1
  umask "$2"
  export TZ=$3
  git clone -q --no-local "$root" "$clone" || return 1
  cmake -S "$clone" -B "$clone/build" -DCMAKE_BUILD_TYPE=Release -DOLT_BUILD_TESTS=OFF \
    -DOLT_BUILD_BENCH=OFF >"$clone.log" 2>&1 &&
    SOURCE_DATE_EPOCH=$("$clone/scripts/source-date-epoch.sh") \
      cmake --build "$clone/build" -j 2 --target package >>"$clone.log" 2>&1 ||
    { tail -30 "$clone.log"; return 1; }
}

first=$tmp/a/olt
second=$tmp/another/folder/olt-copy
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
(package_from_clone "$first" 022 UTC) || fail "the first clone did not build its package"
(package_from_clone "$second" 002 Asia/Tokyo) || fail "the second clone did not build its package"
for pattern in 'olt_*.deb' 'olt-dbgsym_*.ddeb'; do
  a=$(find "$first/build" -maxdepth 1 -name "$pattern" | head -1)
  b=$(find "$second/build" -maxdepth 1 -name "$pattern" | head -1)
  if [ -z "$a" ] || [ -z "$b" ]; then
    fail "no $pattern in both builds"
    continue
  fi
  # The modes dh_fixperms leaves, in the build under umask 002 too.
  odd=$(dpkg-deb -c "$b" | awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 !~ /^l/ &&
    !($1 == "-rwxr-xr-x" && $NF ~ /^\.\/usr\/bin\//) {print $1, $NF}')
  [ -z "$odd" ] || fail "$(basename "$b") built under umask 002 holds: $odd"
  if ! cmp -s "$a" "$b"; then
    fail "$(basename "$a") differs between the two clones"
    # Which members differ, for the one who mends it.
    for member in control.tar.xz data.tar.xz; do
      (cd "$tmp" && mkdir -p x y && ar p "$a" "$member" | tar -tvJ >"x/$member" 2>/dev/null &&
        ar p "$b" "$member" | tar -tvJ >"y/$member" 2>/dev/null && diff "x/$member" "y/$member" | head -5)
    done
  fi
done
[ "$failures" -eq 0 ] && echo "reproducible package test: both clones gave the same packages"
[ "$failures" -eq 0 ]
