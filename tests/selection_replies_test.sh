#!/usr/bin/env bash
# Pastes from faulty and slow clipboard owners, in the window that OLT_WINDOW_BACKEND names (x11
# or sdl) on a private X server: an answer that names another property leaves the window's own
# properties alone; refusals sent unasked bring no more requests than the one retry; an owner
# that answers after the paste's wait keeps its clipboard; with no owner, the root window's old
# cut buffer is not pasted; the keys typed behind each paste still come.
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/selection_replies_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/selection_replies_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=selection_replies
source "$here/x11/window_session.sh"
need xclip xclip
need xprop x11-utils
need g++ g++
test_name=selection_replies_${OLT_WINDOW_BACKEND:-x11}

if ! g++ -O1 -o "$work/odd_owner" "$here/x11/odd_clipboard_owner.cpp" -lX11 2>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  echo "${test_name}_test: cannot build the X helper: install the Debian package libx11-dev" >&2
  exit 1
fi

owner_pid=
start_owner() {  # mode arguments...
  "$work/odd_owner" "$@" >"$work/owner.out" &
  owner_pid=$!
  helper_pids+=("$owner_pid")
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    grep -qx owner "$work/owner.out" && return 0
    sleep 0.05
  done
  fail "the clipboard owner ($1) did not start"
}
stop_owner() { kill "$owner_pid" 2>/dev/null && wait "$owner_pid" 2>/dev/null; }
requests() { grep -c '^requests' "$work/owner.out"; }

stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

start_xvfb 1024x768
headless '{Enter}{Enter}{Enter}{Enter}' "$work/prompt.png"
headless '{Enter}{Enter}{Enter}{Enter}17{Enter}' "$work/result.png"

# --- An answer naming the window's WM_NAME: the name, the protocols and the icon stay -----------
start_owner other-property
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt
  keys ctrl+v 1 7 Return
  expect_picture window "$work/result.png" typed_after_other_property
  for property in WM_NAME WM_PROTOCOLS _NET_WM_ICON; do
    xprop -id "$window" "$property" | grep -q 'not found' &&
      fail "an answer naming $property deleted it from the window"
  done
  [ "$(requests)" -ge 1 ] || fail "the paste asked nothing of the owner"
fi
stop_window
stop_owner

# --- Refusals sent unasked: the one retry as STRING, and no more --------------------------------
start_owner refuse-flood
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt_flood
  keys ctrl+v 1 7 Return
  expect_picture window "$work/result.png" typed_after_refusals
  # Two more keys through the event loop, so that any request a refusal brought has been sent.
  keys Escape
  headless '{Enter}{Enter}{Enter}{Enter}17{Enter}{Esc}' "$work/after.png"
  expect_picture window "$work/after.png" after_refusals
  count=$(requests)
  [ "$count" -le 2 ] || fail "refusals sent unasked brought $count requests, not at most 2"
fi
stop_window
stop_owner

# --- An owner that answers after the paste's wait keeps its clipboard ---------------------------
start_owner late 1500 42
if start_window --scale 1; then
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt_late
  keys ctrl+v 1 7 Return
  expect_picture window "$work/result.png" typed_after_late_answer
  got=$(timeout 10 xclip -o -selection clipboard 2>/dev/null)
  [ "$got" = 42 ] || fail "after a late answer the clipboard reads '$got', not the owner's 42"
fi
stop_window
stop_owner

# --- Nothing owns the clipboard: an old cut buffer is not pasted --------------------------------
headless '{Enter}{Enter}{Enter}{Enter}1{Enter}' "$work/one.png"
if start_window --scale 1; then
  xprop -root -f CUT_BUFFER0 8s -set CUT_BUFFER0 7
  keys Return Return Return Return
  expect_picture window "$work/prompt.png" prompt_no_owner
  keys ctrl+v 1 Return
  expect_picture window "$work/one.png" no_cut_buffer_paste
fi
stop_window

finish
