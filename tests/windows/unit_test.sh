#!/usr/bin/env bash
# The cross-built unit and screen suites, run under Wine in a prefix of their own.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/unit_test.sh
set -uo pipefail
source "$(cd "$(dirname "$0")" && pwd)/wine.sh"
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }
[ -f "$win_build/olt_tests.exe" ] || { echo "FAIL: $win_build has no olt_tests.exe"; exit 1; }
work=$(mktemp -d)
prefix=$(private_prefix) || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT
start_wine "$prefix"
WINEPREFIX=$prefix "${wine[@]}" "$win_build/olt_tests.exe" --gtest_brief=1
