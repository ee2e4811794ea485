#pragma once
#include <X11/X.h>

#include <optional>

#include "backends/window/clipboard_action.h"
#include "platform/key.h"

namespace olt {

// One key press as X reports it: the keysym that the layout, Shift, Caps Lock and Num Lock
// make of it, the keysym of the same key in the first group without modifiers (a Latin letter
// on most layouts, which names the letter of a Ctrl combination), and the modifier state.
// Also what the key is by its place: the US keyboard's letter there ('a' ... 'z') and the
// number row's digit ('0' ... '9'), 0 where it is neither.
struct X11KeyPress {
  KeySym keysym = NoSymbol;
  KeySym plain = NoSymbol;
  unsigned state = 0;
  char placeLetter = 0;
  char placeDigit = 0;
};

// The program's key for a press, if it gives one: a character (its CP866 code, Cyrillic too),
// Enter, Esc, Backspace, Tab, a Ctrl letter, a key without a character, or Ctrl-Break. A
// character typed with Ctrl or left Alt (Mod1) gives none; Right Alt as AltGr (another
// modifier) types as the layout says. A Ctrl letter is read by the key's place where the layout
// has no Latin letter on it; a character with no CP866 code gives the number row's digit on
// that row (what a Lithuanian layout's ą č ę ė stand on) and nothing elsewhere.
std::optional<Key> KeyOfPress(const X11KeyPress& press);

// Alt+Enter, which toggles full screen and is no key for the program.
bool IsFullscreenToggle(const X11KeyPress& press);

// Copy (Ctrl+C, Ctrl+Insert) or paste (Ctrl+V, Shift+Insert), the letter read by the key's
// place as every Ctrl letter is; none for any other press.
ClipboardAction ClipboardActionOf(const X11KeyPress& press);

// The Unicode character a keysym types, if it types one.
std::optional<char32_t> UnicodeOfKeysym(KeySym keysym);

}  // namespace olt
