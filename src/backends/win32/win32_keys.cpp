#include "backends/win32/win32_keys.h"

#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/draw/cp866.h"

namespace olt {

namespace {

struct VirtualKey {
  unsigned virtualKey;
  uint8_t code;
};

// With Num Lock off the keypad sends these same virtual keys; with it on, it types digits.
constexpr std::array kExtendedKeys = {
    VirtualKey{VK_UP, scancode::kUp},      VirtualKey{VK_DOWN, scancode::kDown},
    VirtualKey{VK_LEFT, scancode::kLeft},  VirtualKey{VK_RIGHT, scancode::kRight},
    VirtualKey{VK_HOME, scancode::kHome},  VirtualKey{VK_END, scancode::kEnd},
    VirtualKey{VK_PRIOR, scancode::kPgUp}, VirtualKey{VK_NEXT, scancode::kPgDn},
    VirtualKey{VK_INSERT, scancode::kIns}, VirtualKey{VK_DELETE, scancode::kDel},
    VirtualKey{VK_F1, scancode::kF1},      VirtualKey{VK_F2, scancode::kF2},
    VirtualKey{VK_F3, scancode::kF3},      VirtualKey{VK_F4, scancode::kF4},
    VirtualKey{VK_F5, scancode::kF5},      VirtualKey{VK_F6, scancode::kF6},
    VirtualKey{VK_F7, scancode::kF7},      VirtualKey{VK_F8, scancode::kF8},
    VirtualKey{VK_F9, scancode::kF9},      VirtualKey{VK_F10, scancode::kF10},
    VirtualKey{VK_F11, scancode::kF11},    VirtualKey{VK_F12, scancode::kF12},
};

constexpr std::array kControlCharKeys = {
    VirtualKey{VK_RETURN, keycode::kEnter},
    VirtualKey{VK_ESCAPE, keycode::kEsc},
    VirtualKey{VK_BACK, keycode::kBackspace},
    VirtualKey{VK_TAB, keycode::kTab},
};

template <size_t N>
const VirtualKey* Find(const std::array<VirtualKey, N>& table, unsigned virtualKey) {
  for (const VirtualKey& entry : table) {
    if (entry.virtualKey == virtualKey) return &entry;
  }
  return nullptr;
}

}  // namespace

std::optional<Key> KeyFromVirtualKey(unsigned virtualKey, bool ctrl, bool alt) {
  // Ctrl+Pause is VK_CANCEL on a PC keyboard; some keyboards and Wine send VK_PAUSE with Ctrl.
  if (virtualKey == VK_CANCEL || (ctrl && virtualKey == VK_PAUSE)) return Key::Break();
  if (const auto* entry = Find(kExtendedKeys, virtualKey)) return Key::Extended(entry->code);
  if (const auto* entry = Find(kControlCharKeys, virtualKey)) return Key::Char(entry->code);
  // Ctrl with Alt is AltGr, which types characters on many layouts.
  if (ctrl && !alt && virtualKey >= 'A' && virtualKey <= 'Z') {
    return Key::Char(static_cast<uint8_t>(keycode::kCtrlA + (virtualKey - 'A')));
  }
  return std::nullopt;
}

std::optional<Key> KeyFromChar(unsigned utf16, unsigned scanCode) {
  // Control characters have keys of their own; a surrogate half is no character of CP866.
  if (utf16 < keycode::kSpace || utf16 == 0x7F || (utf16 >= 0xD800 && utf16 <= 0xDFFF)) {
    return std::nullopt;
  }
  const auto code = Cp866FromUnicode(static_cast<char32_t>(utf16));
  // The number row's scan codes are 2 (the 1 key) to 11 (the 0 key).
  if (!code && scanCode >= 2 && scanCode <= 11) {
    return Key::Char(static_cast<uint8_t>(scanCode == 11 ? '0' : '1' + (scanCode - 2)));
  }
  if (!code) return std::nullopt;
  return Key::Char(*code);
}

bool IsFullscreenToggle(unsigned virtualKey, bool alt) { return alt && virtualKey == VK_RETURN; }

ClipboardAction ClipboardActionOf(unsigned virtualKey, bool ctrl, bool shift, bool alt) {
  if (alt) return ClipboardAction::kNone;
  if (virtualKey == VK_INSERT) {
    if (ctrl && !shift) return ClipboardAction::kCopy;
    if (shift && !ctrl) return ClipboardAction::kPaste;
    return ClipboardAction::kNone;
  }
  if (!ctrl) return ClipboardAction::kNone;
  if (virtualKey == 'C') return ClipboardAction::kCopy;
  if (virtualKey == 'V') return ClipboardAction::kPaste;
  return ClipboardAction::kNone;
}

}  // namespace olt
