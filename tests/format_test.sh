#!/usr/bin/env bash
# Every C++ file of the project is as clang-format leaves it (.clang-format at the root).
#   format_test.sh [PATH_TO_OLT]       fix with: clang-format -i FILE
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang-format >/dev/null || { echo "FAIL: clang-format is not installed"; exit 1; }
mapfile -t files < <(cd "$root" && find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found under $root"; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  (cd "$root" && clang-format --dry-run --Werror "$file" >/dev/null 2>&1) || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'FAIL: not formatted (clang-format -i %s)\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} files formatted"
