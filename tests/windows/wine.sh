# What the Windows tests share: Wine's programs, the cross build that `make test` hands over in
# OLT_WINDOWS_BUILD (without it they skip, status 77), and the prefix made once in that folder.
# Source this file.
# shellcheck shell=bash

# Debian's wine64 without its recommends has no /usr/bin/wine. Its loader comes without Wine's
# preloader, which would keep the low addresses that Windows needs free: the loader sits at a
# fixed address and the kernel puts its heap at a random place up to a GiB above it, so that
# about one start in two thousand finds the heap over the page Wine must map at 0x7ffe0000
# ("failed to map the shared user data", status 1 before olt.exe runs at all). Started without
# address randomization (setarch -R, util-linux), the heap sits just above the loader, every time.
# Run Wine as "${wine[@]}".
wine_loader=/usr/lib/wine/wine64
wine=(setarch -R "$wine_loader")
wineserver=/usr/lib/wine/wineserver64
win_build=${OLT_WINDOWS_BUILD:-}
if [ -z "$win_build" ] || [ ! -f "$win_build/olt.exe" ]; then
  echo "skipped: no Windows build (make test builds one and names it in OLT_WINDOWS_BUILD)"
  exit 77
fi
for tool in "$wine_loader" "$wineserver"; do
  [ -x "$tool" ] || { echo "FAIL: $tool is missing: install the Debian package wine64" >&2; exit 1; }
done
# No Mono or Gecko installer asks anything, and Wine's own chatter stays out of the logs.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
base_prefix=$win_build/wine-prefix

make_prefix() {  # DIR: a new prefix; false when Wine could not make it
  rm -rf "$1"
  WINEPREFIX=$1 "${wine[@]}" wineboot --init >/dev/null 2>&1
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
  printf '#!/bin/sh\nWINEPREFIX=%q exec %s %q "$@"\n' "$3" "$(printf '%q ' "${wine[@]}")" "$2" >"$1"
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
