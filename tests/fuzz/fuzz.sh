#!/usr/bin/env bash
# Runs the fuzz target in parallel workers that share one corpus, starting from the seeds, and
# the key-script parser's fuzz target beside them.
#   fuzz.sh BUILD_DIR smoke     a bounded pass (FUZZ_SMOKE_RUNS executions, default 20000) on a
#                               fresh corpus, for the test suite
#   fuzz.sh BUILD_DIR SECONDS   a long run; its corpus, merged down to the inputs that add
#                               coverage, stays in BUILD_DIR/corpus for the next
# FUZZ_WORKERS (default: the cores, at most 8) sets the number of workers. Crashes, hangs (a run that stops asking
# for keys) and leaks are written to BUILD_DIR/artifacts and fail the run.
set -euo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR smoke|SECONDS}
mode=${2:?usage: fuzz.sh BUILD_DIR smoke|SECONDS}
cores=$(nproc 2>/dev/null || echo 2)
workers=${FUZZ_WORKERS:-$((cores < 8 ? cores : 8))}
fuzzer=$build/program_fuzzer
logs=$build/logs-$mode
mkdir -p "$build/artifacts" "$logs"

if [ "$mode" = smoke ]; then
  corpus=$(mktemp -d)
  scripts=$(mktemp -d)
  trap 'rm -rf "$corpus" "$scripts"' EXIT
  limit=(-runs=$(((${FUZZ_SMOKE_RUNS:-20000} + workers - 1) / workers)))
  script_limit=(-runs=100000)
else
  corpus=$build/corpus
  scripts=$build/key-script-corpus
  mkdir -p "$corpus" "$scripts"
  limit=(-max_total_time="$mode")
  script_limit=(-max_total_time=$((mode < 60 ? mode : 60)))
fi
flags=(-max_len=4096 -timeout=10 -print_final_stats=1 -artifact_prefix="$build/artifacts/")

pids=()
for ((w = 1; w <= workers; w++)); do
  "$fuzzer" "${flags[@]}" "${limit[@]}" -seed="$w$RANDOM" "$corpus" "$build/seeds" \
    >"$logs/worker-$w.log" 2>&1 &
  pids+=($!)
done
"$build/key_script_fuzzer" "${flags[@]}" "${script_limit[@]}" "$scripts" "$(dirname "$0")/corpus" \
  >"$logs/key-script.log" 2>&1 &
script_pid=$!
failed=0
if ! wait "$script_pid"; then
  echo "fuzz: the key-script parser's target found a fault:"
  grep -E 'ERROR|key_script_fuzzer:|SUMMARY|Test unit written' "$logs/key-script.log" | head -20
  failed=1
fi
for ((w = 1; w <= workers; w++)); do
  if ! wait "${pids[$((w - 1))]}"; then
    echo "fuzz: worker $w found a fault:"
    grep -E 'ERROR|program_fuzzer:|SUMMARY|Test unit written|ALARM|timeout' \
      "$logs/worker-$w.log" | head -20
    failed=1
  fi
done

# A long run's corpus is merged down to the inputs that add coverage, so that it does not grow
# from run to run.
if [ "$mode" != smoke ]; then
  merged=$(mktemp -d "$build/corpus-merged.XXXXXX")
  if "$fuzzer" -merge=1 -max_len=4096 "$merged" "$corpus" >"$logs/merge.log" 2>&1; then
    rm -rf "$corpus"
    mv "$merged" "$corpus"
  else
    echo "fuzz: merging the corpus failed (see $logs/merge.log)"
    rm -rf "$merged"
    failed=1
  fi
fi

executions=0
rates=()
for ((w = 1; w <= workers; w++)); do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/worker-$w.log")
  executions=$((executions + ${runs:-0}))
  rates+=("$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/worker-$w.log")")
done
# Executions a second of each worker, as libFuzzer counts them over its whole run.
sorted=$(printf '%s\n' "${rates[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((workers + 1) / 2))p")
# Coverage of the whole corpus the workers share, as libFuzzer counts it on loading.
inited=$("$fuzzer" -runs=0 -max_len=4096 "$corpus" 2>&1 | grep -m1 'INITED' || true)
echo "fuzz: $executions executions in $workers workers; corpus of $(ls "$corpus" | wc -l) inputs"
echo "fuzz: exec/s per worker: median ${median:-?} (from $(echo "$sorted" | head -1) to $(echo "$sorted" | tail -1))"
echo "fuzz: ${inited#*INITED }"
echo "fuzz: key scripts: $(grep -m1 'DONE' "$logs/key-script.log" || echo 'no result')"
exit "$failed"
