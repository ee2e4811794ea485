#!/usr/bin/env bash
# The time of the last commit, in seconds since 1970, for SOURCE_DATE_EPOCH: every build of a
# commit then stamps its archives alike. Outside a git checkout, the changelog's date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
  echo "$epoch"
else
  date -u -d "$(sed -n 's/^ -- .*>\{0,1\}  //p' "$root/debian/changelog" | head -1)" +%s
fi
