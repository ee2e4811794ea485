#!/usr/bin/env bash
# The layers of src/ include downwards only: platform (its backends' folders above its own
# files), core, entry, the other screens, app. A screen folder never includes another screen's,
# a backend never another backend's. Every offending line is named as FILE:LINE.
#   layers_test.sh [PATH_TO_OLT]        checks src/, and first that a planted upward include fails
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The layer of a path under src/ as "rank group": a file may include its own group or a lower rank.
layer_of() {
  case "$1" in
    platform/*/*) echo "1 ${1%/*}" ;;
    platform/*) echo "0 platform" ;;
    core/*) echo "2 core" ;;
    entry/*) echo "3 entry" ;;
    title/* | menus/* | translate/* | calc/* | info/*) echo "4 ${1%%/*}" ;;
    app/*) echo "5 app" ;;
    *) echo "unknown" ;;
  esac
}

# Prints every upward or sideways include of the tree under $1; fails when there is one.
check_tree() {
  local src=$1 bad=0 file line number target
  while IFS=: read -r file number line; do
    file=${file#"$src"/}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    [ -e "$src/$target" ] || continue  # a header beside a test or a generated one, not a layer
    read -r from_rank from_group <<<"$(layer_of "$file")"
    read -r to_rank to_group <<<"$(layer_of "$target")"
    if [ "$from_rank" = unknown ] || [ "$to_rank" = unknown ]; then
      echo "src/$file:$number: includes $target, and one of them is in no layer"
      bad=1
    elif [ "$from_group" != "$to_group" ] && [ "$to_rank" -ge "$from_rank" ]; then
      echo "src/$file:$number: $from_group includes $target from $to_group, which is not below it"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" --include='*.h' --include='*.cpp')
  return $bad
}

# The check itself must catch an upward include: plant one in a copy of the tree.
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
cp -r "$here/../src/." "$planted/"
printf '#include "core/context.h"\n' >>"$planted/platform/graphics.cpp"
if check_tree "$planted" >/dev/null; then
  echo "FAIL: a platform file including core/context.h went unnoticed"
  exit 1
fi

check_tree "$here/../src" || { echo "FAIL: includes run against the layers"; exit 1; }
echo "every include runs downwards"
