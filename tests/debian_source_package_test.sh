#!/usr/bin/env bash
# The Debian source package, as a distribution builds it: a clean clone of the last commit,
# whose Build-Depends are what scripts/install-deps.sh installs for a build, built by
# `dpkg-buildpackage -us -uc -b`; lintian over the .changes reports no error but
# malformed-contact (no maintainer address yet); the autopkgtests of debian/tests pass on the
# built package (and fail on a README that tells the walk otherwise); and the quick package of
# `make package`, built from the same clone, holds the same files with the same modes and the
# same control fields. Where the two differ, dpkg-buildpackage's package is the reference.
#   debian_source_package_test.sh PATH_TO_OLT
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
arch=$(dpkg --print-architecture)

# Build-Depends: what the build group of install-deps.sh installs for a build. Every one is in
# that group, and so is every library's -dev package of the group, the fonts the glyph tables
# are made from and the build tools (the compiler and make come with build-essential); the
# group's packages for the running program alone (plugins and the like) need not be.
readarray -t group < <(bash -c 'source <(sed -n "/^run_pkgs=/,/)/p" "$1"); printf "%s\n" "${run_pkgs[@]}"' _ \
  "$root/scripts/install-deps.sh" | sort)
readarray -t declared < <(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$root/debian/control" | sed '$d' |
  sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/([^)]*)//; s/ //g' | grep . | grep -v '^debhelper-compat$' | sort)
[ "${#group[@]}" -gt 0 ] || fail "no build group found in install-deps.sh"
for package in "${declared[@]}"; do
  [[ " ${group[*]} " == *" $package "* ]] || fail "Build-Depends names $package, which install-deps.sh does not install"
done
for package in "${group[@]}"; do
  case "$package" in
    *-dev | cmake | pkg-config | console-data)
      [[ " ${declared[*]} " == *" $package "* ]] || fail "Build-Depends lacks $package" ;;
  esac
done

clone=$tmp/src/olt
git clone -q --no-local "$root" "$clone" || { echo "FAIL: cannot clone $root"; exit 1; }
(cd "$clone" && dpkg-checkbuilddeps) || fail "the Build-Depends are not installed (apt-get build-dep ./)"
(cd "$clone" && dpkg-buildpackage -us -uc -b) >"$tmp/dh.log" 2>&1 ||
  { tail -40 "$tmp/dh.log"; echo "FAIL: dpkg-buildpackage -us -uc -b failed"; exit 1; }
version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -SVersion)
deb=$tmp/src/olt_${version}_$arch.deb
dbgsym=$tmp/src/olt-dbgsym_${version}_$arch.deb
changes=$tmp/src/olt_${version}_$arch.changes
for file in "$deb" "$dbgsym" "$changes"; do
  [ -f "$file" ] || fail "dpkg-buildpackage wrote no $(basename "$file")"
done

# The distribution's flags, each once: dpkg-buildflags' and no other, warnings not errors.
compile=$(grep -m1 -E ' -c [^ ]*src/[^ ]*\.cpp$' "$tmp/dh.log")
[ -n "$compile" ] || fail "no compiler line in the build log"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
  count=$(tr ' ' '\n' <<<"$compile" | grep -cxF -- "$flag")
  [ "$count" -eq 1 ] || fail "the compiler line has $flag $count times: $compile"
done
tr ' ' '\n' <<<"$compile" | grep -qx -- '-Werror' && fail "the distribution build turns warnings into errors"
# The programs as dh built them: hardened as hardening=+all asks (support/hardened.sh).
dpkg-deb -x "$deb" "$tmp/dh-root" 2>/dev/null
bash "$root/tests/support/hardened.sh" "$tmp/dh-root/usr/bin/olt" "$tmp/dh-root"/usr/lib/olt/*.so >"$tmp/hardening" 2>&1 ||
  { cat "$tmp/hardening"; fail "hardening-check finds an unhardened file in dpkg-buildpackage's package"; }

lintian -I --pedantic "$changes" 2>&1 | grep -v 'running with root privileges' >"$tmp/lintian"
errors=$(grep '^E: ' "$tmp/lintian" | grep -v ' malformed-contact Maintainer olt')
[ -z "$errors" ] || fail "lintian reports errors on the .changes: $errors"
grep -q '^W: ' "$tmp/lintian" && fail "lintian warns on the .changes: $(grep '^W: ' "$tmp/lintian")"

# The autopkgtests, run as autopkgtest runs them: from the source tree, with the package's
# program first on PATH (unpacked, so that nothing is installed on this machine).
dpkg-deb -x "$deb" "$tmp/installed"
tests=$(sed -n 's/^Tests: *//p' "$clone/debian/tests/control" | tr ', ' '\n\n' | grep .)
[ -n "$tests" ] || fail "debian/tests/control names no test"
run_autopkgtest() {  # SOURCE_TREE TEST
  local scratch
  scratch=$(mktemp -d -p "$tmp")
  (cd "$1" && PATH=$tmp/installed/usr/bin:$PATH AUTOPKGTEST_TMP=$scratch sh "debian/tests/$2")
}
for test in $tests; do
  run_autopkgtest "$clone" "$test" >"$tmp/$test.log" 2>&1 ||
    { cat "$tmp/$test.log"; fail "autopkgtest $test failed"; }
done
# The walk's test compares with the README: a README that tells another answer fails it.
cp -r "$clone" "$tmp/altered"
sed -i '/--keys .{Enter}{Enter}{Enter}{Enter}17{Enter}. --text$/,/^```/ s/^1111$/1110/' "$tmp/altered/README.md"
cmp -s "$clone/README.md" "$tmp/altered/README.md" && fail "the README shows no walk answered 1111"
run_autopkgtest "$tmp/altered" readme-walk >/dev/null 2>&1 &&
  fail "autopkgtest readme-walk passes with a README that answers 1110"

# The quick package from the same clone: the same files, modes and control fields as dh's.
(cmake -S "$clone" -B "$clone/build-cpack" -DOLT_BUILD_TESTS=OFF -DOLT_BUILD_BENCH=OFF &&
  SOURCE_DATE_EPOCH=$("$clone/scripts/source-date-epoch.sh") \
    cmake --build "$clone/build-cpack" -j 2 --target package) >"$tmp/cpack.log" 2>&1 ||
  { tail -30 "$tmp/cpack.log"; fail "make package's build failed in the clone"; }
quick=$clone/build-cpack/olt_${version}_$arch.deb
quick_dbgsym=$clone/build-cpack/olt-dbgsym_${version}_$arch.ddeb
# Mode, owner and path (and a link's target) of every member; a build id is a build's own.
members() {
  dpkg-deb -c "$1" | awk '{ $3 = ""; $4 = ""; $5 = ""; print }' |
    sed -E 's|\.build-id/[0-9a-f]{2}/([0-9a-f]+\.debug)?|.build-id/XX/\1|; s|/[0-9a-f]+\.debug$|/ID.debug|; s/  +/ /g' | sort
}
# dh_dwz gathers the debug information the three files share into one file of the dbgsym
# package; the quick package keeps it in each file. That is the one difference allowed.
dwz_only='\./usr/lib/debug/\.dwz(/|$)'
compare_packages() {  # DH QUICK
  local name
  name=$(basename "$2")
  [ -f "$2" ] || { fail "make package wrote no $name"; return; }
  diff <(members "$1" | grep -vE "$dwz_only") <(members "$2") >"$tmp/members.diff" ||
    { cat "$tmp/members.diff"; fail "$name holds other files than dpkg-buildpackage's (<)"; }
  diff <(dpkg-deb -f "$1" | grep -vE '^(Installed-Size|Build-Ids):') \
    <(dpkg-deb -f "$2" | grep -vE '^(Installed-Size|Build-Ids):') >"$tmp/control.diff" ||
    { cat "$tmp/control.diff"; fail "$name's control fields differ from dpkg-buildpackage's (<)"; }
  [ "$(dpkg-deb -f "$1" Build-Ids | wc -w)" = "$(dpkg-deb -f "$2" Build-Ids | wc -w)" ] ||
    fail "$name names another number of build ids"
}
compare_packages "$deb" "$quick"
compare_packages "$dbgsym" "$quick_dbgsym"

[ "$failures" -eq 0 ] && echo "Debian source package test: dpkg-buildpackage, lintian, autopkgtests and make package agree"
[ "$failures" -eq 0 ]
