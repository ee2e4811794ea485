#!/usr/bin/env bash
# Medians of whole headless runs of the real binary, in one session, so they can be compared:
#   bench/headless_runs.sh [PATH_TO_OLT] [RUNS]
# start-to-menu: start, title screen, main menu, EXIT; title-10s: ten virtual seconds of the
# opening picture (1000 waits of 10 ms, 3000 random pixels); translation: a full translation.
set -euo pipefail
olt=${1:-build/olt}
runs=${2:-21}

median_ms() {  # KEYS
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$olt" --headless --keys "$1" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

baseline=$(median_ms '{Esc}')
for case in "start-to-menu|{Enter}{Up}{Enter}" "title-10s|{Wait:10000}{Esc}" \
            "translation|{Enter}{Enter}{Enter}{Enter}17{Enter}{Esc}{Up}{Enter}{Up}{Enter}{Up}{Enter}"; do
  name=${case%%|*}
  keys=${case#*|}
  ms=$(median_ms "$keys")
  printf '%-14s median %6s ms  (%s x the Esc-at-once run, %s ms)\n' "$name" "$ms" \
    "$(awk -v a="$ms" -v b="$baseline" 'BEGIN {printf "%.2f", a / b}')" "$baseline"
done
