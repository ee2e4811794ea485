#!/usr/bin/env bash
# The layers of src/ include downwards only. Bottom to top:
#   platform/          the seam (backend.h, key.h, framebuffer.h, rect.h, program_exit.h ...)
#   platform/draw/     above the seam; console/, script/ and files/ above draw, not each other
#   core/, entry/, the other screens (title menus translate calc info), each above the last;
#                      a screen folder never includes another screen's
#   backends/window/, backends/xlib/   above the platform, never core or a screen
#   backends/*/        the systems' own glue: the platform and window/; the X windows also xlib/;
#                      one backend never another's
#   app/               everything
# Every offending line is named as FILE:LINE.
#   layers_test.sh       checks src/, and first that a planted violation of each rule fails
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The group of a path under src/.
group_of() {
  case "$1" in
    platform/*/*) echo "${1%/*}" ;;
    platform/*) echo platform ;;
    backends/*/*) echo "${1%/*}" ;;
    core/* | entry/* | title/* | menus/* | translate/* | calc/* | info/* | app/*) echo "${1%%/*}" ;;
    *) echo unknown ;;
  esac
}

# The groups each group may include besides itself.
allowed_below() {
  local platform="platform platform/draw platform/console platform/script platform/files"
  case "$1" in
    platform) echo "" ;;
    platform/draw) echo "platform" ;;
    platform/console | platform/script | platform/files) echo "platform platform/draw" ;;
    core) echo "$platform" ;;
    entry) echo "$platform core" ;;
    title | menus | translate | calc | info) echo "$platform core entry" ;;
    backends/window | backends/xlib) echo "$platform" ;;
    backends/x11 | backends/sdl) echo "$platform backends/window backends/xlib" ;;
    backends/*) echo "$platform backends/window" ;;
    app) echo "any" ;;
  esac
}

# Prints every upward or sideways include of the tree under $1; fails when there is one.
check_tree() {
  local src=$1 bad=0 file line number target from to allowed
  while IFS=: read -r file number line; do
    file=${file#"$src"/}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    [ -e "$src/$target" ] || continue  # a header beside a test or a generated one, not a layer
    from=$(group_of "$file")
    to=$(group_of "$target")
    if [ "$from" = unknown ] || [ "$to" = unknown ]; then
      echo "src/$file:$number: includes $target, and one of them is in no layer"
      bad=1
      continue
    fi
    [ "$from" = "$to" ] && continue
    allowed=" $(allowed_below "$from") "
    if [ "$allowed" != " any " ] && [[ "$allowed" != *" $to "* ]]; then
      echo "src/$file:$number: $from includes $target from $to, which is not below it"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src" --include='*.h' --include='*.cpp')
  return $bad
}

# The check itself must catch each kind of violation: plant one at a time in a copy of the tree.
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
plant() {  # FILE INCLUDE WHAT
  rm -rf "$planted/src"
  mkdir -p "$planted/src"
  cp -r "$here/../src/." "$planted/src/"
  printf '#include "%s"\n' "$2" >>"$planted/src/$1"
  if check_tree "$planted/src" >/dev/null; then
    echo "FAIL: $3 went unnoticed"
    exit 1
  fi
}
plant platform/draw/graphics.cpp core/context.h "a platform file including core"
plant platform/key.h platform/draw/palette.h "the seam including a room"
plant platform/console/console.cpp platform/files/whole_file.h "one platform room including a sideways one"
plant backends/window/frame_scaling.cpp core/context.h "a backend including core"
plant backends/headless/headless_backend.cpp menus/menu.h "a backend including a screen"
plant backends/sdl/sdl_window.cpp backends/x11/x11_keys.h "one backend including another"
plant backends/win32/win32_window.cpp backends/xlib/display_lost.h "the Win32 window including the X windows' shared files"
plant backends/window/frame_scaling.cpp backends/sdl/sdl_keys.h "the shell including a system's glue"
plant core/context.h backends/window/window_options.h "core including a backend"
plant menus/menu.cpp calc/calculator.h "one screen including another"

check_tree "$here/../src" || { echo "FAIL: includes run against the layers"; exit 1; }
echo "every include runs downwards"
