# What the Windows tests share: Wine's programs, the cross build that `make test` hands over in
# OLT_WINDOWS_BUILD (without it they skip, status 77), and the prefix made once in that folder.
# Source this file.
# shellcheck shell=bash

# Debian's wine64 without its recommends has no /usr/bin/wine.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
win_build=${OLT_WINDOWS_BUILD:-}
if [ -z "$win_build" ] || [ ! -f "$win_build/olt.exe" ]; then
  echo "skipped: no Windows build (make test builds one and names it in OLT_WINDOWS_BUILD)"
  exit 77
fi
for tool in "$wine" "$wineserver"; do
  [ -x "$tool" ] || { echo "FAIL: $tool is missing: install the Debian package wine64" >&2; exit 1; }
done
# No Mono or Gecko installer asks anything, and Wine's own chatter stays out of the logs.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
base_prefix=$win_build/wine-prefix

make_prefix() {  # DIR: a new prefix; false when Wine could not make it
  rm -rf "$1"
  WINEPREFIX=$1 "$wine" wineboot --init >/dev/null 2>&1
  WINEPREFIX=$1 "$wineserver" -w
  [ -f "$1/system.reg" ]
}

# A prefix of the test's own, so that tests side by side on their own X servers have their own
# Wine servers: the base prefix's files linked (copied where links cannot be made), the registry
# (which Wine rewrites) copied. Prints the prefix's folder, made beside the base prefix.
private_prefix() {
  local dir
  dir=$(mktemp -d "$win_build/wine-test.XXXXXX") || return 1
  rmdir "$dir"
  cp -al "$base_prefix" "$dir" 2>/dev/null || cp -a "$base_prefix" "$dir" || return 1
  for hive in "$dir"/*.reg; do
    cp --remove-destination "$base_prefix/$(basename "$hive")" "$hive" || return 1
  done
  echo "$dir"
}

# A command that runs an olt.exe under Wine in a prefix, as the tests run olt.
write_launcher() {  # LAUNCHER EXE PREFIX
  printf '#!/bin/sh\nWINEPREFIX=%q exec %q %q "$@"\n' "$3" "$wine" "$2" >"$1"
  chmod +x "$1"
}

# A Wine server that stays up until stop_wine, so that runs one after another never meet one
# that is shutting down (a run has been seen to fail with status 1 that way on a busy machine).
start_wine() {  # PREFIX
  WINEPREFIX=$1 "$wineserver" -p
}

stop_wine() {  # PREFIX
  WINEPREFIX=$1 "$wineserver" -k 2>/dev/null
  WINEPREFIX=$1 "$wineserver" -w 2>/dev/null
  return 0
}
