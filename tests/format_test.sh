#!/usr/bin/env bash
# Every C++ file of the project is as clang-format leaves it (.clang-format at the root).
#   format_test.sh [PATH_TO_OLT]       fix with: clang-format -i FILE
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang-format >/dev/null || { echo "FAIL: clang-format is not installed"; exit 1; }
mapfile -t files < <(cd "$root" && find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found under $root"; exit 1; }
# One run over every file; each complaint starts with the file's name.
if ! report=$(cd "$root" && clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  grep -oE '^[^:]+\.(cpp|h):' <<<"$report" | sort -u | tr -d : |
    sed 's/.*/FAIL: not formatted (clang-format -i &)/'
  echo "FAIL: C++ files are not as clang-format leaves them"
  exit 1
fi
echo "${#files[@]} files formatted"
