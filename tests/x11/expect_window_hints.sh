# What a window manager reads of an olt window, checked with xprop: WM_CLASS, WM_CLIENT_MACHINE
# beside _NET_WM_PID, WM_HINTS taking input, both protocols, and _NET_WM_ICON at 16 to 64 pixels
# with the same pixels as the desktop icons. Source after window_session.sh.
# shellcheck shell=bash

# The icon sizes _NET_WM_ICON must hold, in order, and the folder of the desktop icons.
window_icon_sizes=(16 24 32 48 64)

expect_window_hints() {  # window label icons-folder
  local window=$1 label=$2 icons=$3 props
  props=$(xprop -id "$window" WM_CLASS WM_CLIENT_MACHINE _NET_WM_PID WM_HINTS WM_PROTOCOLS 2>&1)
  grep -qxF 'WM_CLASS(STRING) = "olt", "OLT"' <<<"$props" || fail "$label: $(grep WM_CLASS <<<"$props")"
  grep -qxF "WM_CLIENT_MACHINE(STRING) = \"$(hostname)\"" <<<"$props" ||
    fail "$label: $(grep WM_CLIENT_MACHINE <<<"$props") on $(hostname)"
  grep -qE '^_NET_WM_PID\(CARDINAL\) = [0-9]+$' <<<"$props" || fail "$label: no _NET_WM_PID"
  grep -qF 'Client accepts input or input focus: True' <<<"$props" ||
    fail "$label: WM_HINTS do not say that it takes input: $props"
  grep -q '^WM_PROTOCOLS(ATOM).*WM_DELETE_WINDOW' <<<"$props" && grep -q '_NET_WM_PING' <<<"$props" ||
    fail "$label: $(grep WM_PROTOCOLS <<<"$props")"

  # _NET_WM_ICON as numbers: width, height, width x height ARGB pixels, then the next icon.
  local words
  read -ra words < <(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g')
  local at=0 size
  for size in "${window_icon_sizes[@]}"; do
    if [ "${words[at]:-}" != "$size" ] || [ "${words[at + 1]:-}" != "$size" ]; then
      fail "$label: _NET_WM_ICON's icon at word $at is ${words[at]:-none} x ${words[at + 1]:-none}, not $size"
      return
    fi
    # The same pixels as the desktop icon of that size (ARGB against ImageMagick's RGBA).
    local expected actual
    expected=$(convert "$icons/${size}x${size}/apps/olt.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
      awk '{printf "%.0f ", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}')
    actual="${words[*]:at+2:size*size} "
    [ "$actual" = "$expected" ] || fail "$label: the ${size}-pixel _NET_WM_ICON is not the desktop icon"
    at=$((at + 2 + size * size))
  done
  [ "$at" -eq "${#words[@]}" ] || fail "$label: _NET_WM_ICON has ${#words[@]} words, not $at"
}
