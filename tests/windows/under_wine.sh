#!/usr/bin/env bash
# Runs one of the program's test scripts on olt.exe under Wine, in a prefix of its own: the
# script drives it as it drives the Linux program, through a launcher in olt's place.
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/under_wine.sh TEST_SCRIPT
set -uo pipefail
script=${1:?usage: under_wine.sh TEST_SCRIPT}
source "$(cd "$(dirname "$0")" && pwd)/wine.sh"
[ -f "$base_prefix/system.reg" ] || { echo "FAIL: no Wine prefix (the windows_wine_prefix test makes it)"; exit 1; }

work=$(mktemp -d)
prefix=$(private_prefix) || { echo "FAIL: cannot copy the Wine prefix"; exit 1; }
trap 'stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT
start_wine "$prefix"
write_launcher "$work/olt" "$win_build/olt.exe" "$prefix"
# OLT_UNDER_WINE tells the scripts that the window is linked into olt.exe (no module to take
# away) and that Windows' own keys (Alt+F4) are there to try.
export OLT_UNDER_WINE=1
bash "$script" "$work/olt"
