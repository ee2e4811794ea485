#include "backends/sdl/sdl_keys.h"

#include <array>

#include "platform/draw/cp866.h"
#include "platform/named_keys.h"

namespace olt {

namespace {

struct SymKey {
  SDL_Keycode sym;
  Key key;
};

// The named keys by their key codes.
constexpr std::array kNamedKeySyms = {
    SymKey{SDLK_UP, NamedKeyOf("Up")},        SymKey{SDLK_DOWN, NamedKeyOf("Down")},
    SymKey{SDLK_LEFT, NamedKeyOf("Left")},    SymKey{SDLK_RIGHT, NamedKeyOf("Right")},
    SymKey{SDLK_HOME, NamedKeyOf("Home")},    SymKey{SDLK_END, NamedKeyOf("End")},
    SymKey{SDLK_PAGEUP, NamedKeyOf("PgUp")},  SymKey{SDLK_PAGEDOWN, NamedKeyOf("PgDn")},
    SymKey{SDLK_INSERT, NamedKeyOf("Ins")},   SymKey{SDLK_DELETE, NamedKeyOf("Del")},
    SymKey{SDLK_F1, NamedKeyOf("F1")},        SymKey{SDLK_F2, NamedKeyOf("F2")},
    SymKey{SDLK_F3, NamedKeyOf("F3")},        SymKey{SDLK_F4, NamedKeyOf("F4")},
    SymKey{SDLK_F5, NamedKeyOf("F5")},        SymKey{SDLK_F6, NamedKeyOf("F6")},
    SymKey{SDLK_F7, NamedKeyOf("F7")},        SymKey{SDLK_F8, NamedKeyOf("F8")},
    SymKey{SDLK_F9, NamedKeyOf("F9")},        SymKey{SDLK_F10, NamedKeyOf("F10")},
    SymKey{SDLK_F11, NamedKeyOf("F11")},      SymKey{SDLK_F12, NamedKeyOf("F12")},
    SymKey{SDLK_RETURN, NamedKeyOf("Enter")}, SymKey{SDLK_KP_ENTER, NamedKeyOf("Enter")},
    SymKey{SDLK_ESCAPE, NamedKeyOf("Esc")},   SymKey{SDLK_BACKSPACE, NamedKeyOf("Backspace")},
    SymKey{SDLK_TAB, NamedKeyOf("Tab")},
};

// With Num Lock off the keypad is a second set of cursor keys; with it on, it types digits
// (which come as text).
constexpr std::array kKeypadKeys = {
    SymKey{SDLK_KP_8, NamedKeyOf("Up")},   SymKey{SDLK_KP_2, NamedKeyOf("Down")},
    SymKey{SDLK_KP_4, NamedKeyOf("Left")}, SymKey{SDLK_KP_6, NamedKeyOf("Right")},
    SymKey{SDLK_KP_7, NamedKeyOf("Home")}, SymKey{SDLK_KP_1, NamedKeyOf("End")},
    SymKey{SDLK_KP_9, NamedKeyOf("PgUp")}, SymKey{SDLK_KP_3, NamedKeyOf("PgDn")},
    SymKey{SDLK_KP_0, NamedKeyOf("Ins")},  SymKey{SDLK_KP_PERIOD, NamedKeyOf("Del")},
};

template <size_t N, typename Entry>
const Entry* Find(const std::array<Entry, N>& table, SDL_Keycode sym) {
  for (const Entry& entry : table) {
    if (entry.sym == sym) return &entry;
  }
  return nullptr;
}

// The letter a Ctrl combination names: SDL's key code is the layout's Latin letter where it has
// one, and its scan code the key's place on a US keyboard (a Russian layout reports Cyrillic
// keys by place); it names no first group of its own.
char CtrlLetterOf(const SDL_Keysym& keysym) {
  const char layout =
      keysym.sym >= SDLK_a && keysym.sym <= SDLK_z ? static_cast<char>(keysym.sym) : 0;
  const char place = keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z
                         ? static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A))
                         : 0;
  return CtrlLetterOfPress(layout, 0, place);
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
}

ClipboardAction ClipboardActionOf(const SDL_Keysym& keysym) {
  const bool keypadInsert = keysym.sym == SDLK_KP_0 && !(keysym.mod & KMOD_NUM);
  return ClipboardActionOf(ClipboardPress{
      keysym.sym == SDLK_INSERT || keypadInsert, (keysym.mod & KMOD_CTRL) != 0,
      (keysym.mod & KMOD_SHIFT) != 0, (keysym.mod & KMOD_ALT) != 0, CtrlLetterOf(keysym)});
}

std::optional<Key> SdlKeyTranslator::KeyDown(const SDL_Keysym& keysym) {
  lastKeyDownMod_ = keysym.mod;
  lastKeyDownPlace_ = keysym.scancode;
  const bool ctrl = keysym.mod & KMOD_CTRL;
  if (keysym.sym == SDLK_CANCEL ||
      (ctrl && (keysym.sym == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE))) {
    return Key::Break();
  }
  if (const auto* entry = Find(kNamedKeySyms, keysym.sym)) return entry->key;
  if (!(keysym.mod & KMOD_NUM)) {
    if (const auto* entry = Find(kKeypadKeys, keysym.sym)) return entry->key;
  }
  if (ctrl && !(keysym.mod & KMOD_ALT)) {
    if (const char letter = CtrlLetterOf(keysym)) {
      return CtrlLetter(static_cast<char>(letter - 'a' + 'A'));
    }
  }
  return std::nullopt;
}

std::vector<Key> SdlKeyTranslator::Text(std::string_view utf8) const {
  std::vector<Key> keys;
  // Right Alt alone is AltGr, which types characters on many layouts.
  if (lastKeyDownMod_ & (KMOD_CTRL | KMOD_LALT)) return keys;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    if (!c) continue;
    auto code = Cp866FromUnicode(*c);
    if (!code && lastKeyDownPlace_ >= SDL_SCANCODE_1 && lastKeyDownPlace_ <= SDL_SCANCODE_0) {
      // SDL numbers the row 1 ... 9, 0.
      code = static_cast<uint8_t>(
          lastKeyDownPlace_ == SDL_SCANCODE_0 ? '0' : '1' + (lastKeyDownPlace_ - SDL_SCANCODE_1));
    }
    // Control characters have keys of their own; a text event never stands for one.
    if (!code || *code < keycode::kSpace || *code == 0x7F) continue;
    keys.push_back(Key::Char(*code));
  }
  return keys;
}

}  // namespace olt
