#!/usr/bin/env bash
# The whole CTest suite of a build on a machine kept busy: one stress-ng worker spinning on each
# core, and twice as many tests at once as there are cores. A test that passes only on an idle
# machine fails here. Extra arguments go to ctest (e.g. -R window).
#   scripts/test-under-load.sh BUILD_DIR [CTEST_ARGS...]
set -uo pipefail
build=${1:?usage: test-under-load.sh BUILD_DIR [CTEST_ARGS...]}
shift
command -v stress-ng >/dev/null 2>&1 ||
  { echo "test-under-load: stress-ng is missing: install the Debian package stress-ng (scripts/install-deps.sh test does)" >&2; exit 1; }
cores=$(nproc)

# The load ends with this script, however it ends; only the stress-ng started here is signalled.
# Its own time limit ends it even where this script is killed outright.
stress-ng --cpu "$cores" --timeout 3h --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null' EXIT
kill -0 "$stress_pid" 2>/dev/null || { echo "test-under-load: stress-ng did not start" >&2; exit 1; }

cd "$build" && ctest --output-on-failure -j "$((2 * cores))" "$@"
