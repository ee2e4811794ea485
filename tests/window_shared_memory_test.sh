#!/usr/bin/env bash
# The X11 window on a server that names MIT-SHM but cannot attach the program's memory (here the
# program has an IPC namespace of its own): the first put finds that out, and the window shows
# every picture in plain requests, pixel for pixel the headless frame of the same keys.
#   bash tests/window_shared_memory_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_shared_memory_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_shared_memory
source "$here/x11/window_session.sh"
need unshare util-linux

if ! unshare --ipc true 2>/dev/null; then
  echo "window_shared_memory_test: skipped: this user may not make an IPC namespace" >&2
  exit 77
fi

start_xvfb 1600x1200
export OLT_WINDOW_BACKEND=x11
launch=(unshare --ipc)
for scale in 1 2; do
  headless '{Enter}{Down}' "$work/menu.png"
  [ "$scale" = 1 ] || convert "$work/menu.png" -scale 200% "$work/menu.png"
  if start_window --scale "$scale"; then
    keys Return Down
    expect_picture window "$work/menu.png" "scale${scale}_menu"
    keys Down Down Down Return  # from CALCULATION down to EXIT
    expect_exit 0 "EXIT at scale $scale"
  fi
done
finish
