# The harness of the tests that run olt in a real window on a private X server: tool checks,
# the server, starting and driving the window, and comparing it with headless frames.
# Set test_name (for messages and kept screenshots) and olt, then source this file.
# shellcheck shell=bash

need() {  # command debian-package
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "${test_name}_test: $1 is missing: install the Debian package $2" \
      "(scripts/install-deps.sh test does)" >&2
    exit 1
  fi
}
need Xvfb xvfb
need xdotool xdotool
need import imagemagick
need compare imagemagick
need convert imagemagick

work=$(mktemp -d)
xvfb_pid=
olt_pid=
helper_pids=()  # other programs the test starts on the server (a window manager)
cleanup() {
  [ -n "$olt_pid" ] && kill "$olt_pid" 2>/dev/null
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A private X server on a free display number: -displayfd makes Xvfb pick one and write it
# once the server answers. The screen is 24 bits deep unless told otherwise; more screens may be
# listed in xvfb_screens ("WxHxD" each, screen 1 on). -noreset keeps the server as it is when its
# last client leaves: without it, every olt that a test ends makes the server reset, and a client
# that connects while it resets is dropped during its setup (XOpenDisplay fails on a live server).
# xvfb_apart=1 takes a number far above those that -displayfd hands out, for a test that ends the
# server while olt may still be about to connect: olt must not meet another test's server that
# took the number over.
xvfb_screens=()
xvfb_apart=
start_xvfb() {  # WIDTHxHEIGHT [DEPTH]
  local screens=(-screen 0 "$1x${2:-24}") number=() i
  for i in "${!xvfb_screens[@]}"; do screens+=(-screen "$((i + 1))" "${xvfb_screens[$i]}"); done
  for _ in $(seq 20); do
    rm -f "$work/display"
    [ -n "$xvfb_apart" ] && number=(":$((1000 + RANDOM % 30000))")
    Xvfb "${number[@]}" -displayfd 3 "${screens[@]}" -nolisten tcp -noreset 3>"$work/display" \
      2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 20 "$xvfb_pid" test -s "$work/display" && break
    # A number of one's own choosing may be taken: the server ends at once, and another is tried.
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    [ -n "$xvfb_apart" ] || break
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "${test_name}_test: Xvfb did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -1 "$work/display")"
  unset SDL_VIDEODRIVER SDL_FRAMEBUFFER_ACCELERATION WAYLAND_DISPLAY
  # The server writes its number once it listens; a first client shows that it also answers.
  wait_until 20 "$xvfb_pid" xdotool getdisplaygeometry && return 0
  cat "$work/xvfb.log" >&2
  echo "${test_name}_test: Xvfb on $DISPLAY takes no clients" >&2
  exit 1
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

window=
# What olt is started through: a test may set it, to start olt in another environment.
launch=()
# The first window of a fresh Wine server starts Wine's desktop too: on a busy machine that
# has taken more than 10 s.
window_patience_s=30

# Prints the first visible window whose name matches, once there is one; fails when none came
# within the time, or the process named (by pid) ended first. Debian's xdotool ends its search
# with BadWindow when any window goes away while it looks at it (an olt just ended, a window a
# toolkit makes for a moment), so each look is one search of its own, and a failed one is
# followed by the next.
wait_for_window() {  # NAME_REGEX SECONDS [PID]
  local found end=$(($(now_us) + $2 * 1000000))
  while [ "$(now_us)" -lt "$end" ]; do
    found=$(xdotool search --onlyvisible --name "$1" 2>"$work/search.err" | head -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

start_window() {  # olt options...
  "${launch[@]}" "$olt" "$@" 2>>"$work/olt.err" &
  olt_pid=$!
  window=$(wait_for_window '^OLT$' "$window_patience_s" "$olt_pid")
  if [ -z "$window" ]; then
    if kill -0 "$olt_pid" 2>/dev/null; then
      fail "no window titled OLT appeared for: olt $* (xdotool: $(cat "$work/search.err"))"
    else
      wait "$olt_pid"
      fail "olt $* ended with status $? before a window titled OLT appeared"
    fi
    # A window that comes late must not stand in for the next test's; it may be deaf to SIGTERM.
    kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
    olt_pid=
    return 1
  fi
  xdotool windowfocus --sync "$window"
}

keys() { xdotool key --delay 60 "$@"; }
# xdotool types a character that the keyboard map lacks (Cyrillic) by mapping it onto a spare
# key for the moment: typed faster than a busy program reads the new map, a character comes out
# as another or not at all (at 60 ms both Wine and SDL have been seen to lose one).
type_text() { xdotool type --delay 200 "$1"; }

headless() {  # script output.png
  "$olt" --headless --keys "$1" --screenshot "$2"
  local status=$?
  [ "$status" -eq 3 ] || fail "headless run of '$1' ended with $status, not 3 (waiting for a key)"
}

# Polls are bounded by time rather than by tries, as a screen grab alone takes a good part of
# a second on a busy machine.
patience_us=8000000
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# Polls the command (its output thrown away) until it succeeds; fails when the time is up, or
# as soon as the process named by pid has ended ("-" names none).
wait_until() {  # SECONDS PID|- COMMAND...
  local end=$(($(now_us) + $1 * 1000000)) pid=$2
  shift 2
  while true; do
    "$@" >/dev/null 2>&1 && return 0
    [ "$(now_us)" -lt "$end" ] || return 1
    [ "$pid" != - ] && ! kill -0 "$pid" 2>/dev/null && ! "$@" >/dev/null 2>&1 && return 1
    sleep 0.05
  done
}

# Waits until the window (or the whole screen, for "root") shows the expected picture; on
# failure keeps the shot to look at. A fuzz (a percentage) lets each colour channel differ by
# that much, for screens too shallow to show the palette exactly. "fitted" compares the window
# with the headless frame fitted to the window's size as it is at each look (fit_to_window), for
# a window that may still be taking the size it was asked for.
expect_picture() {  # window|root|fitted expected.png label [fuzz]
  local ae='' source=$window expected=$2 end=$(($(now_us) + patience_us))
  [ "$1" = root ] && source=root
  while [ "$(now_us)" -lt "$end" ]; do
    if [ "$1" = fitted ]; then
      expected=$work/fitted_expected.png
      fit_to_window "$2" "$expected"
    fi
    import -window "$source" "$work/shot.png" 2>/dev/null &&
      ae=$(compare -metric AE -fuzz "${4:-0}%" "$work/shot.png" "$expected" null: 2>&1)
    [ "$ae" = 0 ] && return 0
    sleep 0.1
  done
  cp "$work/shot.png" "${test_name}_$3.png" 2>/dev/null
  cp "$expected" "${test_name}_$3_expected.png" 2>/dev/null
  fail "$3: the $1 differs from the headless frame ($ae pixels; see ${test_name}_$3.png)"
}

# The headless frame as the window shows it at its present size: at the largest whole scale that
# fits, centred on black.
fit_to_window() {  # frame.png fitted.png
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local fit=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  convert "$1" -scale "$((fit * 100))%" -background black -gravity center \
    -extent "${WIDTH}x${HEIGHT}" "$2"
}

expect_exit() {  # status label
  local end=$(($(now_us) + 4 * patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    kill -0 "$olt_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$olt_pid" 2>/dev/null; then
    fail "$2: olt is still running"
    kill -KILL "$olt_pid"  # it may be deaf to SIGTERM
  fi
  wait "$olt_pid"
  local status=$?
  olt_pid=
  [ "$status" -eq "$1" ] || fail "$2: olt ended with status $status, not $1"
}

# Ends the test: olt's stderr is shown when a check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    [ -s "$work/olt.err" ] && { echo "olt's stderr:" >&2; cat "$work/olt.err" >&2; }
    exit 1
  fi
  echo "${test_name}_test: all checks passed"
}
