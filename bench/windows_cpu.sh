#!/usr/bin/env bash
# The window's CPU under Wine beside the Linux program's: over 5 s of the opening picture and
# over 5 idle seconds at the main menu, at scale 1 on a private Xvfb; medians of RUNS runs, in
# milliseconds of CPU (user and system) of the program's own process.
#   bench/windows_cpu.sh [RUNS]     (after make windows; `make bench-windows` runs it)
set -euo pipefail
runs=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
export OLT_WINDOWS_BUILD=${OLT_WINDOWS_BUILD:-$root/build-win}
source "$root/tests/windows/wine.sh"
bash "$root/tests/windows/wine_prefix.sh" up >/dev/null
work=$(mktemp -d)
prefix=$(private_prefix)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"; stop_wine "$prefix"; rm -rf "$work" "$prefix"' EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

ticks_per_second=$(getconf CLK_TCK)
cpu_ms() { awk -v hz="$ticks_per_second" '{print int(($14 + $15) * 1000 / hz)}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

measure() {  # NAME COMMAND...: prints "opening idle" CPU milliseconds
  local launcher window pid before after opening idle
  "${@:2}" --scale 1 2>/dev/null &
  launcher=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^OLT$' | head -1)
  pid=$(xdotool getwindowpid "$window")  # under Wine, not the launcher's own
  before=$(cpu_ms "$pid"); sleep 5; after=$(cpu_ms "$pid")
  opening=$((after - before))
  xdotool windowfocus --sync "$window" key Return
  sleep 1
  before=$(cpu_ms "$pid"); sleep 5; after=$(cpu_ms "$pid")
  idle=$((after - before))
  kill "$pid" "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  echo "$opening $idle"
}

write_launcher "$work/olt.exe" "$win_build/olt.exe" "$prefix"
for name in linux windows; do
  program=$root/build/olt
  [ "$name" = windows ] && program=$work/olt.exe
  : >"$work/$name"
  for _ in $(seq "$runs"); do measure "$name" "$program" >>"$work/$name"; done
  echo "$name: opening picture $(cut -d' ' -f1 "$work/$name" | median) ms CPU in 5 s," \
    "main menu idle $(cut -d' ' -f2 "$work/$name" | median) ms CPU in 5 s (medians of $runs)"
done
