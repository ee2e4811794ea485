#include "backends/sdl/sdl_keys.h"

#include <array>

#include "platform/draw/cp866.h"

namespace olt {

namespace {

struct ExtendedKey {
  SDL_Keycode sym;
  uint8_t scan;
};

constexpr std::array kExtendedKeys = {
    ExtendedKey{SDLK_UP, scancode::kUp},       ExtendedKey{SDLK_DOWN, scancode::kDown},
    ExtendedKey{SDLK_LEFT, scancode::kLeft},   ExtendedKey{SDLK_RIGHT, scancode::kRight},
    ExtendedKey{SDLK_HOME, scancode::kHome},   ExtendedKey{SDLK_END, scancode::kEnd},
    ExtendedKey{SDLK_PAGEUP, scancode::kPgUp}, ExtendedKey{SDLK_PAGEDOWN, scancode::kPgDn},
    ExtendedKey{SDLK_INSERT, scancode::kIns},  ExtendedKey{SDLK_DELETE, scancode::kDel},
    ExtendedKey{SDLK_F1, scancode::kF1},       ExtendedKey{SDLK_F2, scancode::kF2},
    ExtendedKey{SDLK_F3, scancode::kF3},       ExtendedKey{SDLK_F4, scancode::kF4},
    ExtendedKey{SDLK_F5, scancode::kF5},       ExtendedKey{SDLK_F6, scancode::kF6},
    ExtendedKey{SDLK_F7, scancode::kF7},       ExtendedKey{SDLK_F8, scancode::kF8},
    ExtendedKey{SDLK_F9, scancode::kF9},       ExtendedKey{SDLK_F10, scancode::kF10},
    ExtendedKey{SDLK_F11, scancode::kF11},     ExtendedKey{SDLK_F12, scancode::kF12},
};

// With Num Lock off the keypad is a second set of cursor keys; with it on, it types digits
// (which come as text).
constexpr std::array kKeypadKeys = {
    ExtendedKey{SDLK_KP_8, scancode::kUp},   ExtendedKey{SDLK_KP_2, scancode::kDown},
    ExtendedKey{SDLK_KP_4, scancode::kLeft}, ExtendedKey{SDLK_KP_6, scancode::kRight},
    ExtendedKey{SDLK_KP_7, scancode::kHome}, ExtendedKey{SDLK_KP_1, scancode::kEnd},
    ExtendedKey{SDLK_KP_9, scancode::kPgUp}, ExtendedKey{SDLK_KP_3, scancode::kPgDn},
    ExtendedKey{SDLK_KP_0, scancode::kIns},  ExtendedKey{SDLK_KP_PERIOD, scancode::kDel},
};

struct CharKey {
  SDL_Keycode sym;
  uint8_t code;
};

constexpr std::array kControlCharKeys = {
    CharKey{SDLK_RETURN, keycode::kEnter}, CharKey{SDLK_KP_ENTER, keycode::kEnter},
    CharKey{SDLK_ESCAPE, keycode::kEsc},   CharKey{SDLK_BACKSPACE, keycode::kBackspace},
    CharKey{SDLK_TAB, keycode::kTab},
};

template <size_t N, typename Entry>
const Entry* Find(const std::array<Entry, N>& table, SDL_Keycode sym) {
  for (const Entry& entry : table) {
    if (entry.sym == sym) return &entry;
  }
  return nullptr;
}

// The letter a Ctrl combination names: the layout's Latin letter where it has one, otherwise
// the key's place on a US keyboard (a Russian layout reports Cyrillic keys by place).
std::optional<int> CtrlLetterIndex(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return keysym.sym - SDLK_a;
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return keysym.scancode - SDL_SCANCODE_A;
  }
  return std::nullopt;
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT);
}

ClipboardAction ClipboardActionOf(const SDL_Keysym& keysym) {
  const bool ctrl = keysym.mod & KMOD_CTRL;
  const bool shift = keysym.mod & KMOD_SHIFT;
  if (keysym.mod & KMOD_ALT) return ClipboardAction::kNone;
  const bool keypadInsert = keysym.sym == SDLK_KP_0 && !(keysym.mod & KMOD_NUM);
  if (keysym.sym == SDLK_INSERT || keypadInsert) {
    if (ctrl && !shift) return ClipboardAction::kCopy;
    if (shift && !ctrl) return ClipboardAction::kPaste;
    return ClipboardAction::kNone;
  }
  if (!ctrl) return ClipboardAction::kNone;
  const auto letter = CtrlLetterIndex(keysym);
  if (letter == SDLK_c - SDLK_a) return ClipboardAction::kCopy;
  if (letter == SDLK_v - SDLK_a) return ClipboardAction::kPaste;
  return ClipboardAction::kNone;
}

std::optional<Key> SdlKeyTranslator::KeyDown(const SDL_Keysym& keysym) {
  lastKeyDownMod_ = keysym.mod;
  lastKeyDownPlace_ = keysym.scancode;
  const bool ctrl = keysym.mod & KMOD_CTRL;
  if (keysym.sym == SDLK_CANCEL ||
      (ctrl && (keysym.sym == SDLK_PAUSE || keysym.scancode == SDL_SCANCODE_PAUSE))) {
    return Key::Break();
  }
  if (const auto* entry = Find(kExtendedKeys, keysym.sym)) return Key::Extended(entry->scan);
  if (!(keysym.mod & KMOD_NUM)) {
    if (const auto* entry = Find(kKeypadKeys, keysym.sym)) return Key::Extended(entry->scan);
  }
  if (const auto* entry = Find(kControlCharKeys, keysym.sym)) return Key::Char(entry->code);
  if (ctrl && !(keysym.mod & KMOD_ALT)) {
    if (const auto letter = CtrlLetterIndex(keysym)) {
      return Key::Char(static_cast<uint8_t>(keycode::kCtrlA + *letter));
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
