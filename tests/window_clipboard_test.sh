#!/usr/bin/env bash
# Copy, paste and the pointer in a real window on a private X server, for the window that
# OLT_WINDOW_BACKEND names (x11 or sdl) or olt.exe under Wine: Ctrl+C puts the result on X's
# clipboard (and, in the X11 window, PRIMARY) for another program to read; a paste from another
# program types the number as its keys would; an owner that never answers leaves the window
# answering keys; a click on each main-menu item and flag gives the frame of the keys that do
# the same, at scale 1 and 2 and centred in a larger window.
#   OLT_WINDOW_BACKEND=x11|sdl bash tests/window_clipboard_test.sh PATH_TO_OLT
set -uo pipefail

olt=${1:?usage: bash tests/window_clipboard_test.sh PATH_TO_OLT}
here=$(cd "$(dirname "$0")" && pwd)
test_name=window_clipboard
source "$here/x11/window_session.sh"
need xclip xclip
need g++ g++
variant=${OLT_WINDOW_BACKEND:-x11}
[ -n "${OLT_UNDER_WINE:-}" ] && variant=wine
test_name=window_clipboard_$variant

if ! g++ -O1 -o "$work/silent_owner" "$here/x11/silent_clipboard_owner.cpp" -lX11 \
  2>"$work/cc.log" ||
  ! g++ -O1 -o "$work/gone_requestor" "$here/x11/gone_requestor.cpp" -lX11 2>>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  echo "${test_name}_test: cannot build the X helper: install the Debian package libx11-dev" >&2
  exit 1
fi
if ! g++ -O1 -o "$work/typed_owner" "$here/x11/odd_clipboard_owner.cpp" -lX11 \
  2>"$work/cc.log"; then
  cat "$work/cc.log" >&2
  echo "${test_name}_test: cannot build the X helper: install the Debian package libx11-dev" >&2
  exit 1
fi

stop_window() {
  [ -n "$olt_pid" ] && kill -KILL "$olt_pid" 2>/dev/null && wait "$olt_pid" 2>/dev/null
  olt_pid=
}

# What another program reads from a selection (and target), polled until it is the expected
# text: the copy is served from olt's event loop.
expect_selection() {  # selection target expected label
  local got='' end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    got=$(timeout 5 xclip -o -selection "$1" -t "$2" 2>/dev/null)
    [ "$got" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$4: the $1 selection as $2 reads '$got', not '$3'"
}

# Gives the selection to xclip, which serves it until another program takes it.
offer() {  # selection text
  printf '%s' "$2" | xclip -quiet -selection "$1" -i >/dev/null 2>&1 &
  helper_pids+=($!)
  local end=$(($(now_us) + patience_us))
  while [ "$(now_us)" -lt "$end" ]; do
    [ "$(timeout 5 xclip -o -selection "$1" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.05
  done
  fail "xclip did not take the $1 selection"
}

start_xvfb 1600x1200

# --- Ctrl+C on the octal 17 result ------------------------------------------------------------
octal='{Enter}{Enter}{Enter}{Enter}17{Enter}'
headless "$octal" "$work/octal17.png"
if start_window --scale 1; then
  keys Return Return Return Return 1 7 Return
  expect_picture window "$work/octal17.png" octal17
  keys ctrl+c
  expect_selection clipboard UTF8_STRING 1111 "Ctrl+C on the result"
  if [ "$variant" = x11 ]; then
    expect_selection primary UTF8_STRING 1111 "Ctrl+C, PRIMARY"
    for target in STRING TEXT; do
      expect_selection clipboard "$target" 1111 "Ctrl+C, asked for as $target"
    done
    targets=$(timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null | sort | tr '\n' ' ')
    [ "$targets" = "STRING TARGETS TEXT UTF8_STRING " ] ||
      fail "the copy offers '$targets', not TARGETS, UTF8_STRING, STRING and TEXT"
    # A target the copy cannot give is refused, not answered with something else.
    timeout 5 xclip -o -selection clipboard -t image/png >/dev/null 2>&1 &&
      fail "the copy answered a request for image/png"
  fi
  # Taken by another program, the clipboard is its; Ctrl+Insert takes it back.
  offer clipboard other
  expect_selection clipboard UTF8_STRING other "another program's copy"
  keys ctrl+Insert
  expect_selection clipboard UTF8_STRING 1111 "Ctrl+Insert on the result"
  # A program that asks and is gone before the answer comes: the answer fails on the server,
  # and the window goes on serving and answering keys.
  if [ "$variant" = x11 ]; then
    "$work/gone_requestor" || fail "the request of a window that is gone could not be sent"
    expect_selection clipboard UTF8_STRING 1111 "a copy after a requestor that was gone"
    kill -0 "$olt_pid" 2>/dev/null || fail "olt ended after answering a requestor that was gone"
  fi
  stop_window
fi

# --- A paste at the hexadecimal prompt --------------------------------------------------------
hex='{Enter}{Enter}{Enter}{Down}{Enter}'
headless "${hex}1F{Enter}" "$work/hex1f.png"
headless "${hex}2A" "$work/hex2a.png"
headless "${hex}5" "$work/hex5.png"
offer clipboard 0x1f
if start_window --scale 1; then
  keys Return Return Return Down Return ctrl+v Return
  expect_picture window "$work/hex1f.png" ctrl_v_at_hex_prompt
  stop_window
fi
offer clipboard ' 0x2a '
if start_window --scale 1; then
  keys Return Return Return Down Return shift+Insert
  expect_picture window "$work/hex2a.png" shift_insert_at_hex_prompt
  stop_window
fi
# Blanks and separators go at every prompt, the 0x only at the hexadecimal one.
decimal='{Enter}{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}'
headless "${decimal}0xdeadbeef" "$work/decimal_pasted.png"
offer clipboard ' 0xdead_beef '
if start_window --scale 1; then
  keys Return Return Down Down Return Down Down Return ctrl+v
  expect_picture window "$work/decimal_pasted.png" ctrl_v_at_decimal_prompt
  stop_window
fi
# A clipboard text past 64 KiB is not taken: nothing is typed for it, and the next key comes.
offer clipboard "$(printf '1%.0s' $(seq 70000))"
if start_window --scale 1; then
  keys Return Return Return Down Return ctrl+v 5
  expect_picture window "$work/hex5.png" paste_past_64_KiB
  stop_window
fi
# The middle button pastes PRIMARY, where the X11 window is the one asked.
if [ "$variant" = x11 ]; then
  offer clipboard 77
  offer primary 2a
  if start_window --scale 1; then
    keys Return Return Return Down Return
    sleep 0.3
    xdotool mousemove --window "$window" 300 300 click 2
    expect_picture window "$work/hex2a.png" middle_button_pastes_primary
    stop_window
  fi
fi

# --- An owner that never answers --------------------------------------------------------------
# The window gives the paste up and answers the keys typed after it. The paste is waited for 1 s
# (the window shell's unit test holds it to that on its own clock); here the key must come
# within 10 s however busy the machine is, where a paste never given up would hold it for ever.
"$work/silent_owner" >"$work/owner.out" &
helper_pids+=($!)
wait_until 20 "$!" test -s "$work/owner.out" || fail "the silent clipboard owner did not take the clipboard"
if start_window --scale 1; then
  keys Return Return Return Down Return
  sleep 0.3
  started=$(now_us)
  keys ctrl+v 5
  patience_us=10000000 expect_picture window "$work/hex5.png" silent_owner_then_a_key
  took_ms=$((($(now_us) - started) / 1000))
  [ "$took_ms" -le 10000 ] || fail "after a paste from a silent owner, a key took $took_ms ms"
  keys BackSpace Escape
  kill -0 "$olt_pid" 2>/dev/null || fail "olt ended after a paste from a silent owner"
  stop_window
fi

# --- An owner that answers with a type that was not asked for -------------------------------
# The X11 window asks for UTF8_STRING, then STRING: a picture's or a page's bytes sent under
# another type are not typed, and the next key comes.
if [ "$variant" = x11 ]; then
  for type in image/png text/html; do
    : >"$work/typed.out"
    "$work/typed_owner" typed "$type" 1F >"$work/typed.out" &
    typed_pid=$!
    helper_pids+=("$typed_pid")
    for _ in $(seq 100); do
      [ -s "$work/typed.out" ] && break
      sleep 0.05
    done
    [ -s "$work/typed.out" ] || fail "the $type clipboard owner did not take the clipboard"
    if start_window --scale 1; then
      keys Return Return Return Down Return ctrl+v 5
      expect_picture window "$work/hex5.png" "paste_of_type_${type//\//_}"
      stop_window
    fi
    kill "$typed_pid" 2>/dev/null
    wait "$typed_pid" 2>/dev/null
  done
fi

# --- Clicks: every main-menu item and every flag, and the wheel --------------------------------
# Picture pixels, as the page's test clicks them: the middle of an item's first letters, the
# middle of a flag; and a turn of the wheel each way over a menu.
items=(TRANSLATION CALCULATION HELP ABOUT EXIT)
clicks=()
for i in "${!items[@]}"; do
  down=''
  for ((n = 0; n < i; n++)); do down+='{Down}'; done
  x=$((200 + 4 * ${#items[$i]})) y=$((150 + 20 * i + 4))
  clicks+=("${items[$i]}|Return|{Enter}|$x|$y|1|${down}{Enter}")
done
clicks+=("Russian flag|space|{Space}|95|100|1|{Left}{Enter}"
  "English flag|space|{Space}|295|100|1|{Enter}"
  "Lithuanian flag|space|{Space}|495|100|1|{Right}{Enter}"
  "wheel down|Return|{Enter}|300|200|5|{Down}" "wheel up|Return|{Enter}|300|200|4|{Up}")

# Each way the picture lies in the window: its options, and the size the window is given.
placements=("scale1|--scale 1|" "scale2|--scale 2|" "centred|--scale 1|1000x700")
for placement in "${placements[@]}"; do
  IFS='|' read -r where options size <<<"$placement"
  for click in "${clicks[@]}"; do
    IFS='|' read -r name before_key before x y button after <<<"$click"
    label="click_${where}_$(printf '%s' "$name" | tr -c 'A-Za-z' '_')"
    # shellcheck disable=SC2086  # the options are words
    start_window $options || continue
    if [ -n "$size" ]; then
      xdotool windowmove --sync "$window" 0 0
      xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
    fi
    keys "$before_key"
    # The click lands once the screen the key opens is drawn: a click is not aimed at a
    # screen still to come.
    headless "$before" "$work/before.png"
    expect_picture fitted "$work/before.png" "${label}_before"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    left=$(((WIDTH - 640 * scale) / 2))
    top=$(((HEIGHT - 480 * scale) / 2))
    xdotool mousemove --window "$window" $((left + x * scale + scale / 2)) \
      $((top + y * scale + scale / 2)) click "$button"
    if [ "$name" = EXIT ]; then
      expect_exit 0 "$label"
      continue
    fi
    headless "$before$after" "$work/click.png"
    fit_to_window "$work/click.png" "$work/click_fitted.png"
    expect_picture window "$work/click_fitted.png" "$label"
    stop_window
  done
done

# --- A click acts once, on the screen it was aimed at; a menu item is its whole box ------------
# The second press of a double click on a menu is nothing: double-clicking TRANSLATION opens its
# menu and goes no further; double-clicking RETURN goes back to the main menu and not on to EXIT
# under the pointer there. The key after the clicks is read after both of them, so the picture
# it leaves tells what they did.
headless '{Enter}' "$work/main_menu.png"
headless '{Enter}{Enter}{Down}' "$work/double_translation.png"
headless '{Enter}{Enter}{Down}{Down}{Down}{Down}{Enter}{Down}' "$work/double_return.png"
if start_window --scale 1; then
  keys Return
  expect_picture window "$work/main_menu.png" before_double_click
  xdotool mousemove --window "$window" 240 153 click --repeat 2 --delay 100 1
  keys Down
  expect_picture window "$work/double_translation.png" double_click_on_translation
  xdotool mousemove --window "$window" 240 233 click --repeat 2 --delay 100 1
  keys Down
  expect_picture window "$work/double_return.png" double_click_on_return
  kill -0 "$olt_pid" 2>/dev/null || fail "a double click on RETURN ended the program"
  stop_window
fi
# Beside an item's letters and at the edges of its box, a press chooses it as on its letters.
rows=("CALCULATION box, top left|181|165|{Down}{Enter}"
  "HELP box, right edge|320|186|{Down}{Down}{Enter}"
  "ABOUT box, bottom edge|250|220|{Down}{Down}{Down}{Enter}")
for row in "${rows[@]}"; do
  IFS='|' read -r name x y after <<<"$row"
  label="row_$(printf '%s' "$name" | tr -c 'A-Za-z' '_')"
  start_window --scale 1 || continue
  keys Return
  expect_picture window "$work/main_menu.png" "${label}_before"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  headless "{Enter}$after" "$work/row.png"
  expect_picture window "$work/row.png" "$label"
  stop_window
done

# --- Ctrl+C and Ctrl+V under a Russian layout alone --------------------------------------------
# The keys are pressed by their Cyrillic letters, so that the keyboard map is not changed for
# them: the letter keys where a US keyboard has C and V.
if [ "$variant" != wine ]; then
  setxkbmap -display "$DISPLAY" ru || fail "setxkbmap cannot set a Russian layout"
  if start_window --scale 1; then
    keys Return Return Return Return 1 7 Return
    expect_picture window "$work/octal17.png" octal17_russian_layout
    keys ctrl+Cyrillic_es
    expect_selection clipboard UTF8_STRING 1111 "Ctrl+C under a Russian layout alone"
    stop_window
  fi
  offer clipboard 0x1f
  if start_window --scale 1; then
    keys Return Return Return Down Return ctrl+Cyrillic_em Return
    expect_picture window "$work/hex1f.png" ctrl_v_russian_layout
    stop_window
  fi
  setxkbmap -display "$DISPLAY" us
fi

finish
