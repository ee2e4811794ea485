#!/usr/bin/env bash
# The program in a real window on a private X server: what the window shows must be, pixel for
# pixel, the headless frame of the same keys (at the window's scale, centred on black), also
# once it has been hidden and shown again; EXIT,
# closing the window and Ctrl-Break end it with their statuses; with no display it exits with 1.
#   bash tests/real_window_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/real_window_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=real_window
source "$here/x11/window_session.sh"
need g++ g++

if ! g++ -O1 -o "$work/close_window" "$here/x11/close_window.cpp" -lX11 2>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  echo "real_window_test: cannot build the X helper: install the Debian package libx11-dev" >&2
  exit 1
fi

start_xvfb 1600x1200

# --- Menus at scale 1, then the picture follows resizes, then EXIT ----------------------------
headless '{Enter}{Down}{Down}{Up}' "$work/menu.png"
convert "$work/menu.png" -background black -gravity center -extent 1000x700 "$work/menu_1000x700.png"
convert "$work/menu.png" -scale 200% -background black -gravity center -extent 1300x1000 \
  "$work/menu_1300x1000.png"
if start_window --scale 1; then
  keys Return Down Down Up
  expect_picture window "$work/menu.png" scale1_menu
  # Hidden and shown again, the window has lost its pixels (no backing store): the program
  # must put its picture back. (Under Wine a window unmapped behind its back takes no more keys:
  # nothing on Windows hides a window so.)
  if [ -z "${OLT_UNDER_WINE:-}" ]; then
    xdotool windowunmap --sync "$window"
    xdotool windowmap --sync "$window"
    expect_picture window "$work/menu.png" shown_again
  fi
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1000 700
  expect_picture window "$work/menu_1000x700.png" resized_scale1
  xdotool windowsize --sync "$window" 1300 1000
  expect_picture window "$work/menu_1300x1000.png" resized_scale2
  keys Down Down Down Return  # from CALCULATION down to EXIT
  expect_exit 0 "EXIT chosen"
fi

# --- The language choice: every colour of the flags, so a channel out of place shows ---------
headless '{Space}{Right}' "$work/flags.png"
if start_window --scale 1; then
  keys space Right
  expect_picture window "$work/flags.png" scale1_language_choice
  keys Escape
  expect_exit 0 "Esc on the language choice"
fi

# --- The largest scale that fits the desktop, Russian, Cyrillic typed; then Ctrl-Break --------
road='{Left}{Enter}{Enter}{Enter}{Enter}12 Жё'
headless "$road" "$work/russian.png"
convert "$work/russian.png" -scale 200% "$work/russian_x2.png"
if start_window; then
  keys Left Return Return Return Return
  type_text '12 Жё'
  expect_picture window "$work/russian_x2.png" default_scale_russian
  keys ctrl+Pause
  expect_exit 255 "Ctrl-Break"
fi

# --- F10 and Alt are keys of the program: they never put the window's menu in the way --------
headless '{Enter}{F10}{Down}' "$work/after_f10.png"
if start_window --scale 1; then
  keys Return F10 alt Down
  expect_picture window "$work/after_f10.png" menu_after_f10_and_alt
  keys Down Down Down Return  # from CALCULATION down to EXIT
  expect_exit 0 "EXIT after F10 and Alt"
fi

# --- Closing the window, while the opening picture runs and while a menu waits ----------------
for before in "" "Return"; do
  if start_window --scale 1; then
    [ -n "$before" ] && keys $before && sleep 0.3
    "$work/close_window" "$window"
    expect_exit 0 "window closed after keys '${before}'"
  fi
done

# Alt+F4 closes a window on Windows (elsewhere the window manager owns it). The window has the
# program's icon (Wine hands the window's WM_GETICON icons to X as _NET_WM_ICON), and Alt+Space opens
# its window menu (under Wine a window of its own), which Esc closes again.
if [ -n "${OLT_UNDER_WINE:-}" ] && start_window --scale 1; then
  # The title's yellow, opaque (ARGB 0xFFFFFF55), is in olt's icon and not in Wine's own.
  # Wine sets it once the window is mapped: looked for until it comes.
  has_icon=
  for _ in $(seq 100); do
    if xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= //; s/,//g' |
      tr ' ' '\n' | grep -x 4294967125 >/dev/null; then
      has_icon=1
      break
    fi
    sleep 0.1
  done
  [ -n "$has_icon" ] || fail "the window does not have the program's icon"
  before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
  keys alt+space
  menu=
  for _ in $(seq 100); do
    menu=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '' 2>/dev/null | sort))
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "Alt+Space opened no window menu"
  keys Escape
  keys Return alt+F4
  expect_exit 0 "Alt+F4"
fi

# --- No display at all -------------------------------------------------------------------------
for args in "" "--scale 2"; do
  env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY timeout 10 "$olt" $args \
    >/dev/null 2>"$work/nodisplay.err"
  status=$?
  [ "$status" -eq 1 ] || fail "with no display, 'olt $args' ended with status $status, not 1"
  grep -q "no display could be opened" "$work/nodisplay.err" ||
    fail "with no display, 'olt $args' did not say so on stderr"
done

finish
