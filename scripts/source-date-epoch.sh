#!/usr/bin/env bash
# The time of the last commit, in seconds since 1970, for SOURCE_DATE_EPOCH: every build of a
# commit then stamps its archives alike. Outside a git checkout: in a tarball of `make dist`,
# the time it kept in .source-date-epoch; elsewhere the changelog's date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Only a checkout of its own counts: a tarball unpacked inside another repository is not one.
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ] &&
  epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
  echo "$epoch"
elif [ -f "$root/.source-date-epoch" ]; then
  cat "$root/.source-date-epoch"
else
  date -u -d "$(sed -n 's/^ -- .*>\{0,1\}  //p' "$root/debian/changelog" | head -1)" +%s
fi
