#!/usr/bin/env bash
# Compares the ways of putting the picture in a window under a private Xvfb: time until the
# window first shows the picture, time for 100 presents, peak resident memory. Runs alternate
# between the paths; medians and ratios to the software window surface are printed.
#   bench/window_paths.sh [RUNS=11] [SCALE=1]
set -euo pipefail
runs=${1:-11}
scale=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

g++ -std=c++20 -O2 -I"$here/../src" "$here/window_paths.cpp" "$here/../src/platform/sdl/integer_scale.cpp" \
  $(pkg-config --cflags --libs sdl2) -o "$work/window_paths"

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
unset SDL_VIDEODRIVER SDL_FRAMEBUFFER_ACCELERATION

paths=(surface texture-surface renderer)
for ((i = 0; i < runs; i++)); do
  for p in "${paths[@]}"; do "$work/window_paths" "$p" "$scale" >>"$work/results"; done
done

echo "scale $scale, $runs runs each, medians (ratio to the software window surface)"
awk -F'\t' '
  function median(list, n,   i, j, t, a) {
    split(list, a, " ");
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { name[$1] = $2; first[$1] = first[$1] " " $3; loop[$1] = loop[$1] " " $4; rss[$1] = rss[$1] " " $5; n[$1]++ }
  END {
    base = "surface"
    bf = median(first[base], n[base]); bl = median(loop[base], n[base]); br = median(rss[base], n[base])
    printf "%-16s %-30s %12s %18s %14s\n", "path", "drawn by", "first (ms)", "100 presents (ms)", "peak RSS (kB)"
    split("surface texture-surface renderer", order, " ")
    for (k = 1; k <= 3; k++) {
      p = order[k]; if (!(p in n)) continue
      f = median(first[p], n[p]); l = median(loop[p], n[p]); r = median(rss[p], n[p])
      printf "%-16s %-30s %6.1f x%-5.2f %10.1f x%-6.2f %8d x%-5.2f\n", p, name[p], f, f / bf, l, l / bl, r, r / br
    }
  }' "$work/results"
