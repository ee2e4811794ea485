#!/usr/bin/env bash
# The window where things go wrong, on private X servers: screens of every depth, full screen
# with no window manager to do it, no display at all, stop signals, a compose table that never
# ends, an event queue that fails, and the X server going away.
#   bash tests/window_robustness_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_robustness_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_robustness
source "$here/x11/window_session.sh"
need python3 python3
need g++ g++

headless '{Enter}' "$work/menu.png"
headless '{Enter}{Down}' "$work/menu_down.png"

stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

# --- Screens of 16, 24 and 30 bits show the picture; on 8 bits olt says it cannot draw ---------
# 16 bits hold 5 or 6 bits a channel: the palette's 0x55 and 0xAA come back a few steps off,
# and the screen grab reads black there as 8 steps up.
for depth_fuzz in 16:4 24:0 30:0; do
  depth=${depth_fuzz%:*}
  start_xvfb 1024x768 "$depth"
  if start_window --scale 1; then
    keys Return
    expect_picture window "$work/menu.png" "depth${depth}_menu" "${depth_fuzz#*:}"
    keys Down Down Down Down Return  # EXIT
    expect_exit 0 "EXIT on a ${depth}-bit screen"
  fi
  stop_xvfb
done
start_xvfb 1024x768 8
timeout 10 "$olt" --scale 1 >/dev/null 2>"$work/depth8.err"
status=$?
[ "$status" -eq 1 ] || fail "on an 8-bit screen olt ended with status $status, not 1"
grep -q "^olt: the window on X display '$DISPLAY' cannot be drawn: ." "$work/depth8.err" ||
  fail "on an 8-bit screen olt did not say why it cannot draw: $(cat "$work/depth8.err")"
stop_xvfb

# --- Alt+Enter with no window manager: the window keeps its size, and shows the whole picture --
start_xvfb 1600x1200
if start_window --scale 1; then
  keys Return
  expect_picture window "$work/menu.png" bare_menu
  keys alt+Return
  # A window may keep its size or take the whole screen itself; either way it shows the whole
  # picture at the largest whole scale that fits it, centred on black.
  expect_picture fitted "$work/menu.png" bare_full_screen_asked
  keys alt+Return
  expect_picture window "$work/menu.png" bare_full_screen_left
  keys Down
  expect_picture window "$work/menu_down.png" bare_after_toggles
fi
stop_window

# --- SIGTERM and SIGINT end the run with 128 + the signal, the window taken down cleanly -------
# A shell without job control starts background programs with SIGINT ignored; olt is given the
# default disposition, as a terminal's foreground program has it.
launch=(env --default-signal=INT,TERM)
for signal_status in TERM:143 INT:130; do
  : >"$work/olt.err"
  if start_window --scale 1; then
    keys Return
    expect_picture window "$work/menu.png" "before_SIG${signal_status%:*}"
    kill -s "${signal_status%:*}" "$olt_pid"
    expect_exit "${signal_status#*:}" "SIG${signal_status%:*}"
    [ -s "$work/olt.err" ] && fail "SIG${signal_status%:*}: olt said: $(cat "$work/olt.err")"
  fi
done
: >"$work/olt.err"
launch=()

# --- A compose table that never ends (a device, a pipe) does not keep the window from opening --
mkfifo "$work/compose.fifo"
for table in /dev/zero "$work/compose.fifo"; do
  launch=(env XCOMPOSEFILE="$table")
  if start_window --scale 1; then
    keys Return
    expect_picture window "$work/menu.png" "compose_table_$(basename "$table")"
  fi
  stop_window
done
launch=()

# --- The event queue failing ends the run with the status of no display, saying so -------------
module="$(dirname "$olt")/olt-window.so"
if ldd "$module" 2>/dev/null | grep -q 'libSDL2'; then
  if g++ -shared -fPIC -o "$work/failing_event_wait.so" "$here/x11/failing_event_wait.cpp" \
    $(pkg-config --cflags --libs sdl2) 2>"$work/cc.log"; then
    # The fault is SDL's event queue: SDL's window is asked for. A sanitized build wants its
    # runtime first among the libraries; this one comes before it.
    launch=(env OLT_WINDOW_BACKEND=sdl LD_PRELOAD="$work/failing_event_wait.so"
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
    if start_window --scale 1; then
      keys Return  # the menu waits for a key
      expect_exit 1 "the event queue failed"
      grep -q "^olt: the window stopped taking events: the event queue is broken" "$work/olt.err" ||
        fail "a failed event queue was not reported: $(cat "$work/olt.err")"
    fi
    launch=()
    : >"$work/olt.err"
  else
    cat "$work/cc.log" >&2
    fail "cannot build the failing event wait"
  fi
else
  echo "window_robustness_test: the window module does not use SDL; its event queue is not tried"
fi

# --- The X server going away: a status of its own and a line that says so ----------------------
if start_window --scale 1; then
  keys Return
  expect_picture window "$work/menu.png" before_server_lost
  lost_display=$DISPLAY
  stop_xvfb
  expect_exit 5 "the X server went away"
  grep -q "^olt: the connection to the X display '$lost_display' was lost$" "$work/olt.err" ||
    fail "a lost display was not reported: $(cat "$work/olt.err")"
  : >"$work/olt.err"
fi

# --- No display: SDL's reason and the display's name, and no Wayland complaint on X ------------
# The display number is claimed with a lock file of its own, as X servers claim theirs, so that
# tests run side by side do not pick the same one.
for n in $(seq 700 799); do
  [ -e "/tmp/.X11-unix/X$n" ] && continue
  (set -o noclobber; echo "$$" >"/tmp/.X$n-lock") 2>/dev/null && break
done
env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY=":$n" timeout 10 "$olt" \
  >/dev/null 2>"$work/nodisplay.err"
status=$?
[ "$status" -eq 1 ] || fail "with no X server on :$n olt ended with status $status, not 1"
# The X11 window names the display it could not reach; SDL's, tried next, has nothing to add.
if [ "${OLT_WINDOW_BACKEND:-}" = sdl ]; then
  expected="^olt: no display could be opened on X display ':$n': ."
else
  expected="^olt: no display could be opened: the X display ':$n' does not answer; for a run without a window use --headless$"
fi
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] && grep -q "$expected" "$work/nodisplay.err" ||
  fail "with no X server on :$n olt did not say why in one line: $(cat "$work/nodisplay.err")"
grep -qi 'wayland\|XDG_RUNTIME_DIR' "$work/nodisplay.err" &&
  fail "with no X server on :$n olt tried Wayland: $(cat "$work/nodisplay.err")"

# --- No display named at all: one olt line, and nothing of Wayland's ----------------------------
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 10 "$olt" \
  >/dev/null 2>"$work/nodisplay.err"
status=$?
[ "$status" -eq 1 ] || fail "with no display named olt ended with status $status, not 1"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] && grep -q "^olt: no display could be opened" \
  "$work/nodisplay.err" || fail "with no display named, stderr is not one olt line: $(cat "$work/nodisplay.err")"

# --- A server that takes the connection and never answers: SIGTERM still ends olt at once ------
socket=/tmp/.X11-unix/X$n
mkdir -p /tmp/.X11-unix
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(4)
print("listening", flush=True)
conns = []
while True:
    conns.append(s.accept()[0])
' "$socket" >"$work/silent.out" 2>&1 &
helper_pids+=($!)
wait_until 20 "${helper_pids[-1]}" test -s "$work/silent.out"
env --default-signal=INT,TERM DISPLAY=":$n" "$olt" 2>>"$work/olt.err" &
olt_pid=$!
sleep 1
if kill -0 "$olt_pid" 2>/dev/null; then
  kill -TERM "$olt_pid"
  expect_exit 143 "SIGTERM while the display does not answer"
else
  fail "olt did not wait for a display that does not answer"
  wait "$olt_pid"
  olt_pid=
fi
rm -f "$socket" "/tmp/.X$n-lock"

finish
