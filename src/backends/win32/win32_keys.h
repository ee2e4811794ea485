#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "backends/window/clipboard_action.h"
#include "platform/key.h"

namespace olt {

// Turns the Win32 keyboard messages into the program's key codes.
//
// Characters come only from WM_CHAR, so a layout's own letters (Cyrillic too) arrive as typed.
// Keys without a character, Enter, Esc, Backspace, Tab and the Ctrl combinations come from
// WM_KEYDOWN (and WM_SYSKEYDOWN, which F10 and every key with Alt send); the control
// characters that TranslateMessage makes of those, the 3 of Ctrl+Break among them, are
// dropped, so each press counts once.

// The key a key press gives, if it gives one here. Virtual keys of letters are the key's place
// on a US keyboard whatever the layout, so Ctrl+a Cyrillic letter names its Latin neighbour.
std::optional<Key> KeyFromVirtualKey(unsigned virtualKey, bool ctrl, bool alt);

// The key a WM_CHAR's UTF-16 unit gives: its CP866 code, if it is a printable character that
// code page has. A character without a code typed on the number row (the key's scan code, bits
// 16 to 23 of the message's lParam) gives that row's digit: a Lithuanian layout types ą č ę ė
// there.
std::optional<Key> KeyFromChar(unsigned utf16, unsigned scanCode = 0);

// Alt+Enter, which toggles full screen and is no key for the program.
bool IsFullscreenToggle(unsigned virtualKey, bool alt);

// Copy (Ctrl+C, Ctrl+Insert) or paste (Ctrl+V, Shift+Insert), the letter by its place on a US
// keyboard as every Ctrl letter is; none for any other press.
ClipboardAction ClipboardActionOf(unsigned virtualKey, bool ctrl, bool shift, bool alt);

// The wheel by distance: WM_MOUSEWHEEL tells how far the wheel turned, 120 (WHEEL_DELTA) a
// notch of a wheel, a part of it for a touchpad's finer steps. A menu moves one item for each
// whole notch; what is left over counts towards the next, until the wheel turns the other way.
class WheelDistance {
 public:
  static constexpr int kNotch = 120;
  // The whole notches the turn completes: positive away from the user (up), negative towards.
  int Turn(int delta);

 private:
  int rest_ = 0;
};

// Text with Windows' line ends, as the clipboard's text holds them: each LF alone becomes
// CR LF; a CR LF stays as it is.
std::string WithCrLf(std::string_view text);

}  // namespace olt
