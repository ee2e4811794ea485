#!/usr/bin/env bash
# The program in SDL's Wayland window, under weston on its X11 backend inside a private X
# server, with no X display of its own: the window's frames equal the headless frames of the
# same keys at scales 1 and 2 and full screen; Ctrl+A and Ctrl+C under a Russian layout; copy to
# wl-paste and paste from wl-copy; a click on a menu item; closing gives 0 and the compositor
# going away 5, with nothing on stderr but that one line; a compositor with no seat gives 1 and
# one line.
#   bash tests/wayland_window_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/wayland_window_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=wayland_window
source "$here/x11/window_session.sh"
need weston weston
need wl-copy wl-clipboard
need wl-paste wl-clipboard
need setxkbmap x11-xkb-utils

start_xvfb 1600x1200
# The X server resets itself, key map and all, whenever its last client leaves, as it does
# between two compositors: a client that only watches holds it.
xprop -root -spy _XKB_RULES_NAMES >/dev/null 2>&1 &
helper_pids+=($!)
unset OLT_WINDOW_BACKEND
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=olt-test
# No panel, no lock screen and a plain background: only the window's frame and the pointer are
# drawn beside the program's pixels, and the pointer is kept in the output's last corner.
cat >"$work/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
animation=none
startup-animation=none
EOF

weston_pid=
compositor=
out_w=0
out_h=0
start_weston() {  # WIDTH HEIGHT
  out_w=$1 out_h=$2
  rm -f "$XDG_RUNTIME_DIR/$socket"
  # weston follows the pointer once it has entered its window: it starts outside.
  xdotool mousemove 1599 1199
  weston --config="$work/weston.ini" --backend=x11-backend.so --socket=$socket \
    --width="$1" --height="$2" --use-pixman >>"$work/weston.log" 2>&1 &
  weston_pid=$!
  helper_pids+=("$weston_pid")
  compositor=
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
      compositor=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1)
      [ -n "$compositor" ] && break
    fi
    sleep 0.05
  done
  if [ -z "$compositor" ]; then
    cat "$work/weston.log" >&2
    echo "wayland_window_test: weston did not start" >&2
    exit 1
  fi
}

# The pointer goes to the output's last corner, where all but its tip is off the output; the
# strip beside the edges is left out of every comparison. Until weston has seen the pointer
# move it draws it in the first corner, which is left out too.
pointer_aside() { xdotool mousemove --window "$compositor" $((out_w - 1)) $((out_h - 1)); }

stop_weston() {
  kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  weston_pid=
}

# Starts olt and waits for its window to show its first picture, which is black where the
# compositor's own output has no black at all: keys sent before the window is there are lost.
start_olt() {  # olt options...
  env -u DISPLAY WAYLAND_DISPLAY=$socket "$olt" "$@" 2>>"$work/olt.err" &
  olt_pid=$!
  local end=$(($(now_us) + patience_us)) box
  while [ "$(now_us)" -lt "$end" ]; do
    pointer_aside
    if import -window "$compositor" "$work/output.png" 2>/dev/null; then
      convert "$work/output.png" -crop "$((out_w - 8))x$((out_h - 8))+0+0" +repage "$work/shot.png"
      box=$(black_box "$work/shot.png")
      [[ "$box" =~ ^([0-9]+)x([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 320 ] && return 0
    fi
    kill -0 "$olt_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no window appeared for: olt $*"
  return 1
}

# Keys reach the Wayland client through the compositor's X window, which passes them on to the
# window it has focused.
wkeys() {
  xdotool windowfocus --sync "$compositor"
  xdotool key --delay 80 "$@"
}

# The black bounding box of a picture, as WxH+X+Y, X and Y one more than in the picture: a white
# border makes sure the box is taken around the black, whatever the corners are.
black_box() {
  convert "$1" -fill white +opaque '#000000' -bordercolor white -border 1 -format '%@' info: \
    2>/dev/null
}

# Whether the compositor shows the expected picture somewhere on its output: the program's
# window is found where its black stands.
placed_at=
ae=
frame_shown() {  # expected.png
  local expected_box shot_box ew eh cw ch
  expected_box=$(black_box "$1")
  read -r ew eh < <(identify -format '%w %h' "$1")
  ae=
  pointer_aside
  import -window "$compositor" "$work/output.png" 2>/dev/null || return 1
  convert "$work/output.png" -crop "$((out_w - 8))x$((out_h - 8))+0+0" +repage \
    -fill white -draw 'rectangle 0,0 23,23' "$work/shot.png"
  shot_box=$(black_box "$work/shot.png")
  [[ "$shot_box" =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || return 1
  local sx=${BASH_REMATCH[1]} sy=${BASH_REMATCH[2]}
  [[ "$expected_box" =~ ^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || return 1
  local x=$((sx - BASH_REMATCH[1])) y=$((sy - BASH_REMATCH[2]))
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || return 1
  convert "$work/shot.png" -crop "${ew}x${eh}+$x+$y" +repage "$work/window.png"
  read -r cw ch < <(identify -format '%w %h' "$work/window.png")
  convert "$1" -crop "${cw}x${ch}+0+0" +repage -fill white \
    -draw "rectangle $((-x)),$((-y)) $((23 - x)),$((23 - y))" "$work/expected_cut.png"
  ae=$(compare -metric AE "$work/window.png" "$work/expected_cut.png" null: 2>&1)
  placed_at="$x $y"
  [ "$ae" = 0 ]
}

# Waits until the compositor shows the expected picture; on failure keeps the shot to look at.
expect_frame() {  # expected.png label
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    frame_shown "$1" && return 0
    sleep 0.1
  done
  cp "$work/output.png" "${test_name}_$2.png" 2>/dev/null
  cp "$1" "${test_name}_$2_expected.png" 2>/dev/null
  fail "$2: the Wayland window differs from the headless frame ($ae pixels; see ${test_name}_$2.png)"
  return 1
}

# Whether the title bar at a point of the last grab of the output is drawn as an inactive
# window's: libdecor draws an active window's bar near black (#080706), an inactive one's grey
# (#303030).
title_bar_inactive() {  # x y
  local level
  level=$(convert "$work/output.png" -format "%[fx:int(255*p{$1,$2}.intensity)]" info: 2>/dev/null)
  [ -n "$level" ] && [ "$level" -gt 24 ]
}

# The compositor gives the new window the keyboard some time after its first picture, and keys
# sent before are lost: Down is pressed until the language choice shows (Down leaves it as it
# is: on the English flag). weston has been seen to leave a new window inactive now and then
# (its title bar drawn grey): a click on the title bar activates it. Only an inactive window's
# bar is clicked (its colour read away from where the click lands, where the pointer may still
# be drawn), and the pointer is put aside again at once: a pointer left on the bar lies
# over the picture's first rows, and the window is no longer found where its black stands. A
# busy machine may take long to start the window: the wait is bounded by three patiences.
reach_language_choice() {  # scale [WIDTHxHEIGHT to centre it on black in]
  scaled "$work/languages.png" "$1" "$work/expected.png" "${2:-}"
  local end=$(($(now_us) + 3 * patience_us)) tries=0 x y
  while [ "$(now_us)" -lt "$end" ]; do
    wkeys Down
    frame_shown "$work/expected.png" && return 0
    tries=$((tries + 1))
    if [ -z "${2:-}" ] && [ $((tries % 4)) = 0 ] && [ -n "$placed_at" ]; then
      read -r x y <<<"$placed_at"
      if [ "$y" -ge 12 ] && title_bar_inactive $((x + 300)) $((y - 12)); then
        xdotool mousemove --window "$compositor" $((x + 100)) $((y - 12)) click 1
        pointer_aside
      fi
    fi
  done
  cp "$work/output.png" "${test_name}_language_choice.png" 2>/dev/null
  fail "the language choice never showed: the window takes no keys ($ae pixels)"
  return 1
}

scaled() {  # frame.png scale out.png [WIDTHxHEIGHT to centre it on black in]
  if [ -n "${4:-}" ]; then
    convert "$1" -scale "$(($2 * 100))%" -background black -gravity center -extent "$4" "$3"
  else
    convert "$1" -scale "$(($2 * 100))%" "$3"
  fi
}

# The steps of the README's example, each with the keys of the window and of the script, from
# the language choice on.
headless '{Down}' "$work/languages.png"
walk_window=("Return" "Return" "Return" "Return" "1 7" "Return")
walk_script=('{Enter}' '{Enter}{Enter}' '{Enter}{Enter}{Enter}' '{Enter}{Enter}{Enter}{Enter}'
  '{Enter}{Enter}{Enter}{Enter}17' '{Enter}{Enter}{Enter}{Enter}17{Enter}')
for i in "${!walk_script[@]}"; do headless "{Down}${walk_script[$i]}" "$work/walk$i.png"; done
last=$((${#walk_script[@]} - 1))

walk() {  # scale label [WIDTHxHEIGHT]
  reach_language_choice "$1" "${3:-}" || return 1
  for i in "${!walk_window[@]}"; do
    # shellcheck disable=SC2086
    wkeys ${walk_window[$i]}
    scaled "$work/walk$i.png" "$1" "$work/expected.png" "${3:-}"
    expect_frame "$work/expected.png" "$2_step$i" || return 1
  done
}

expect_wl_paste() {  # text label
  local got='' end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    got=$(WAYLAND_DISPLAY=$socket timeout 5 wl-paste --no-newline 2>/dev/null)
    [ "$got" = "$1" ] && return 0
    sleep 0.2
  done
  fail "$2: wl-paste gave '$got', not $1"
}

expect_quiet_stderr() {  # label [the one line allowed]
  local allowed=${2:-}
  if [ -n "$allowed" ]; then
    grep -vxF "$allowed" "$work/olt.err" >"$work/other.err"
    grep -qxF "$allowed" "$work/olt.err" || fail "$1: stderr lacks '$allowed'"
  else
    cp "$work/olt.err" "$work/other.err"
  fi
  if [ -s "$work/other.err" ]; then
    fail "$1: olt wrote to stderr: $(head -3 "$work/other.err")"
  fi
  : >"$work/olt.err"
}

# --- Scale 1 and full screen on an 800x600 output; closing; the compositor going away ---------
start_weston 800 600
start_olt --scale 1
if walk 1 scale1; then
  wkeys alt+Return
  scaled "$work/walk$last.png" 1 "$work/expected.png" 800x600
  expect_frame "$work/expected.png" fullscreen_toggled
  wkeys alt+Return
  scaled "$work/walk$last.png" 1 "$work/expected.png"
  expect_frame "$work/expected.png" fullscreen_left
  # The frame's close button, at the right end of the title bar above the picture.
  read -r x y <<<"$placed_at"
  xdotool mousemove --window "$compositor" $((x + 640 - 16)) $((y - 12)) click 1
  expect_exit 0 "the frame's close button"
fi
expect_quiet_stderr "scale 1"

start_olt --fullscreen
walk 1 fullscreen 800x600
# A click on the main menu's second item (its text at y 170-177 of the picture) chooses it.
headless '{Down}{Enter}{Down}{Enter}' "$work/clicked.png"
wkeys Escape Up Return Up Return
scaled "$work/walk0.png" 1 "$work/expected.png" 800x600
if expect_frame "$work/expected.png" back_to_main_menu; then
  xdotool mousemove --window "$compositor" $((80 + 250)) $((60 + 173)) click 1
  scaled "$work/clicked.png" 1 "$work/expected.png" 800x600
  expect_frame "$work/expected.png" clicked_item
fi
stop_weston
expect_exit 5 "weston killed"
expect_quiet_stderr "weston killed" "olt: the connection to the Wayland display '$socket' was lost"

# --- Scale 2: asked for, and the largest that fits a 1400x1100 output --------------------------
start_weston 1400 1100
for options in "--scale 2" ""; do
  # shellcheck disable=SC2086
  start_olt $options
  walk 2 "scale2${options:+_asked}"
  wkeys Escape Up Return Up Return Up Return
  expect_exit 0 "EXIT (${options:-default scale})"
done
expect_quiet_stderr "scale 2"
stop_weston

# --- The clipboard: wl-copy to Ctrl+V, Ctrl+C to wl-paste -------------------------------------
# wl-copy takes the keyboard for a moment to own the selection: it copies before the window opens.
start_weston 800 600
printf '0x2A\n' | WAYLAND_DISPLAY=$socket wl-copy --foreground &
helper_pids+=($!)
headless '{Down}{Enter}{Enter}{Down}{Enter}{Down}{Enter}2A' "$work/pasted.png"
start_olt --scale 1
if reach_language_choice 1; then
  # The hexadecimal prompt of the translation to octal.
  wkeys Return Return Down Return Down Return ctrl+v
  scaled "$work/pasted.png" 1 "$work/expected.png"
  expect_frame "$work/expected.png" pasted_from_wl_copy
  wkeys Return ctrl+c
  expect_wl_paste 52 "Ctrl+C on the result of the paste"
fi
kill "$olt_pid"
expect_exit 143 "SIGTERM after the paste"
expect_quiet_stderr "clipboard"
stop_weston

# --- A Russian layout: Ctrl+A rubs out the line, Ctrl+C copies, by the keys' places -------------
# weston takes the X server's layout for its own clients when it starts.
setxkbmap ru
start_weston 800 600
start_olt --scale 1
if reach_language_choice 1; then
  # The keys at the places of A and C, which type Cyrillic letters here.
  wkeys Return Return Return Return 1 7
  scaled "$work/walk4.png" 1 "$work/expected.png"
  expect_frame "$work/expected.png" russian_typed
  wkeys ctrl+Cyrillic_ef
  scaled "$work/walk3.png" 1 "$work/expected.png"
  expect_frame "$work/expected.png" russian_ctrl_a
  wkeys 1 7 Return ctrl+Cyrillic_es
  expect_wl_paste 1111 "Ctrl+C under a Russian layout"
fi
kill "$olt_pid"
expect_exit 143 "SIGTERM"
expect_quiet_stderr "Russian layout"
stop_weston

# --- weston's headless backend offers no seat: one line and status 1, where SDL would crash ----
rm -f "$XDG_RUNTIME_DIR/$socket"
weston --backend=headless-backend.so --socket=$socket --use-pixman >>"$work/weston.log" 2>&1 &
weston_pid=$!
helper_pids+=("$weston_pid")
end=$(($(now_us) + patience_us))
while [ "$(now_us)" -lt "$end" ] && [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; do sleep 0.05; done
env -u DISPLAY WAYLAND_DISPLAY=$socket "$olt" 2>>"$work/olt.err" &
olt_pid=$!
expect_exit 1 "a compositor without a seat"
expect_quiet_stderr "no seat" "olt: no window can be opened: the Wayland display '$socket' has no seat (no keyboard or pointer) for the window to take keys from"
stop_weston

finish
