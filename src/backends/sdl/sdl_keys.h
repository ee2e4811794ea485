#pragma once
#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "backends/window/clipboard_action.h"
#include "platform/key.h"

namespace olt {

// Turns SDL's key and text events into the program's key codes.
//
// Characters come only from text events, so a layout's own letters (Cyrillic too) arrive as
// typed and a key that yields both a key event and a text event counts once. Keys without a
// character, Enter, Esc, Backspace, Tab and the Ctrl combinations come from key events.
class SdlKeyTranslator {
 public:
  // The key a key press gives, if it gives one here (a character key gives its text later).
  std::optional<Key> KeyDown(const SDL_Keysym& keysym);
  // The characters of a text event, each as its CP866 code, and so is the whole text when Ctrl
  // or left Alt was held with the key that produced it. A character without a code gives the
  // number row's digit when its key is on that row (a Lithuanian layout's ą č ę ė ...), and
  // nothing otherwise.
  std::vector<Key> Text(std::string_view utf8) const;

 private:
  Uint16 lastKeyDownMod_ = KMOD_NONE;
  SDL_Scancode lastKeyDownPlace_ = SDL_SCANCODE_UNKNOWN;
};

// Alt+Enter, which toggles full screen and is no key for the program.
bool IsFullscreenToggle(const SDL_Keysym& keysym);

// Copy (Ctrl+C, Ctrl+Insert) or paste (Ctrl+V, Shift+Insert), the letter read by the key's
// place as every Ctrl letter is; none for any other press.
ClipboardAction ClipboardActionOf(const SDL_Keysym& keysym);

}  // namespace olt
