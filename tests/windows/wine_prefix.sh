#!/usr/bin/env bash
# Makes the Windows tests' Wine prefix in the cross build's folder before any of them runs
# ("up"; a prefix made by an earlier run is kept), and stops its Wine server after them ("down").
#   OLT_WINDOWS_BUILD=build-win bash tests/windows/wine_prefix.sh up|down
set -uo pipefail
source "$(cd "$(dirname "$0")" && pwd)/wine.sh"

case "${1:-}" in
  up)
    [ -f "$base_prefix/system.reg" ] && exit 0
    make_prefix "$base_prefix" || { echo "FAIL: wineboot --init made no prefix in $base_prefix"; exit 1; }
    echo "made the Wine prefix $base_prefix"
    ;;
  down) stop_wine "$base_prefix" ;;
  *) echo "usage: wine_prefix.sh up|down" >&2; exit 2 ;;
esac
