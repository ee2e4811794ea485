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
#   layers_test.sh       checks src/, and that a planted violation of each rule is caught
# One grep reads every include and one awk judges them all, the planted ones beside them.
set -uo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)

# The check must catch each kind of violation: these includes, each as if added to the file,
# must be refused. FILE INCLUDE WHAT
planted='platform/draw/graphics.cpp core/context.h a platform file including core
platform/key.h platform/draw/palette.h the seam including a room
platform/console/console.cpp platform/files/whole_file.h one platform room including a sideways one
backends/window/frame_scaling.cpp core/context.h a backend including core
backends/headless/headless_backend.cpp menus/menu.h a backend including a screen
backends/sdl/sdl_window.cpp backends/x11/x11_keys.h one backend including another
backends/win32/win32_window.cpp backends/xlib/display_lost.h the Win32 window including the X windows'"'"' shared files
backends/window/frame_scaling.cpp backends/sdl/sdl_keys.h the shell including a system'"'"'s glue
core/context.h backends/window/window_options.h core including a backend
menus/menu.cpp calc/calculator.h one screen including another'

cd "$src" || exit 1
{
  find . -type f | sed 's|^\./|FILE |'
  printf '%s\n' "$planted" | sed 's/^/PLANT /'
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . --include='*.h' --include='*.cpp' |
    sed 's|^\./|INCLUDE |'
} | awk '
# The group of a path under src/.
function group(p,  parts) {
  if (p ~ /^platform\/.+\/./ || p ~ /^backends\/.+\/./) { sub(/\/[^\/]*$/, "", p); return p }
  if (p ~ /^platform\//) return "platform"
  if (p ~ /^(core|entry|title|menus|translate|calc|info|app)\//) { split(p, parts, "/"); return parts[1] }
  return "unknown"
}
# The groups a group may include besides itself.
function below(g,  platform) {
  platform = "platform platform/draw platform/console platform/script platform/files"
  if (g == "platform") return ""
  if (g == "platform/draw") return "platform"
  if (g ~ /^platform\/(console|script|files)$/) return "platform platform/draw"
  if (g == "core") return platform
  if (g == "entry") return platform " core"
  if (g ~ /^(title|menus|translate|calc|info)$/) return platform " core entry"
  if (g == "backends/window" || g == "backends/xlib") return platform
  if (g == "backends/x11" || g == "backends/sdl") return platform " backends/window backends/xlib"
  if (g ~ /^backends\//) return platform " backends/window"
  if (g == "app") return "any"
  return ""
}
# What is wrong with the file including the target; empty when nothing is. A target that is
# not in the tree (a header beside a test, a generated one) belongs to no layer.
function verdict(file, target,  from, to, allowed) {
  if (!(target in present)) return ""
  from = group(file)
  to = group(target)
  if (from == "unknown" || to == "unknown") return "includes " target ", and one of them is in no layer"
  if (from == to) return ""
  allowed = " " below(from) " "
  if (allowed != " any " && index(allowed, " " to " ") == 0)
    return from " includes " target " from " to ", which is not below it"
  return ""
}
$1 == "FILE" { present[substr($0, 6)] = 1; next }
$1 == "PLANT" {
  what = $0
  sub(/^PLANT [^ ]+ [^ ]+ /, "", what)
  if (!($2 in present) || !($3 in present)) { print "FAIL: the planted " what " names a file that is gone"; unnoticed = 1 }
  else if (verdict($2, $3) == "") { print "FAIL: " what " went unnoticed"; unnoticed = 1 }
  next
}
$1 == "INCLUDE" {
  line = substr($0, 9)
  file = line; sub(/:.*/, "", file)
  rest = substr(line, length(file) + 2)
  number = rest; sub(/:.*/, "", number)
  target = rest
  if (!match(target, /"[^"]+"/)) next
  target = substr(target, RSTART + 1, RLENGTH - 2)
  why = verdict(file, target)
  if (why != "") { print "src/" file ":" number ": " why; bad = 1 }
}
END {
  if (unnoticed) exit 1
  if (bad) { print "FAIL: includes run against the layers"; exit 1 }
}'
status=$?
[ "$status" -eq 0 ] && echo "every include runs downwards"
exit "$status"
