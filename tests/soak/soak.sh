#!/usr/bin/env bash
# The soak: peak memory of a long run on random keys against that of a 10,000-key run.
#   soak.sh PATH_TO_OLT_SOAK [KEYS=1000000]
# Fails when the long run leaves a screen unreached or peaks more than 1 MB above the short one.
set -euo pipefail
soak=${1:?usage: soak.sh PATH_TO_OLT_SOAK [KEYS]}
keys=${2:-1000000}
short=$("$soak" 10000)
long=$("$soak" "$keys")
echo "$short"
echo "$long"
peak() { sed -n 's/.*peak RSS \([0-9]*\) kB.*/\1/p' <<<"$1" | head -1; }
difference=$(($(peak "$long") - $(peak "$short")))
echo "soak: peak RSS of $keys keys minus that of 10000 keys: $difference kB (at most 1024)"
grep -q ' 26 of 26 screens reached' <<<"$long" || { echo "FAIL: the long run left screens unreached"; exit 1; }
[ "$difference" -le 1024 ] || { echo "FAIL: peak memory grew by $difference kB"; exit 1; }
