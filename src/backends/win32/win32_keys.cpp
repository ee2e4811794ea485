#include "backends/win32/win32_keys.h"

#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/draw/cp866.h"
#include "platform/named_keys.h"

namespace olt {

namespace {

struct VirtualKey {
  unsigned virtualKey;
  Key key;
};

// The named keys by their virtual keys. With Num Lock off the keypad sends these same virtual
// keys; with it on, it types digits.
constexpr std::array kNamedVirtualKeys = {
    VirtualKey{VK_UP, NamedKeyOf("Up")},          VirtualKey{VK_DOWN, NamedKeyOf("Down")},
    VirtualKey{VK_LEFT, NamedKeyOf("Left")},      VirtualKey{VK_RIGHT, NamedKeyOf("Right")},
    VirtualKey{VK_HOME, NamedKeyOf("Home")},      VirtualKey{VK_END, NamedKeyOf("End")},
    VirtualKey{VK_PRIOR, NamedKeyOf("PgUp")},     VirtualKey{VK_NEXT, NamedKeyOf("PgDn")},
    VirtualKey{VK_INSERT, NamedKeyOf("Ins")},     VirtualKey{VK_DELETE, NamedKeyOf("Del")},
    VirtualKey{VK_F1, NamedKeyOf("F1")},          VirtualKey{VK_F2, NamedKeyOf("F2")},
    VirtualKey{VK_F3, NamedKeyOf("F3")},          VirtualKey{VK_F4, NamedKeyOf("F4")},
    VirtualKey{VK_F5, NamedKeyOf("F5")},          VirtualKey{VK_F6, NamedKeyOf("F6")},
    VirtualKey{VK_F7, NamedKeyOf("F7")},          VirtualKey{VK_F8, NamedKeyOf("F8")},
    VirtualKey{VK_F9, NamedKeyOf("F9")},          VirtualKey{VK_F10, NamedKeyOf("F10")},
    VirtualKey{VK_F11, NamedKeyOf("F11")},        VirtualKey{VK_F12, NamedKeyOf("F12")},
    VirtualKey{VK_RETURN, NamedKeyOf("Enter")},   VirtualKey{VK_ESCAPE, NamedKeyOf("Esc")},
    VirtualKey{VK_BACK, NamedKeyOf("Backspace")}, VirtualKey{VK_TAB, NamedKeyOf("Tab")},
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
  if (const auto* entry = Find(kNamedVirtualKeys, virtualKey)) return entry->key;
  // Ctrl with Alt is AltGr, which types characters on many layouts.
  if (ctrl && !alt && virtualKey >= 'A' && virtualKey <= 'Z') {
    return CtrlLetter(static_cast<char>(virtualKey));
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

// Windows names a letter key by its place already: 'C' is the key where a US keyboard has C.
ClipboardAction ClipboardActionOf(unsigned virtualKey, bool ctrl, bool shift, bool alt) {
  const char letter =
      virtualKey >= 'A' && virtualKey <= 'Z' ? static_cast<char>(virtualKey - 'A' + 'a') : 0;
  return ClipboardActionOf(
      ClipboardPress{virtualKey == VK_INSERT, ctrl, shift, alt, CtrlLetterOfPress(0, 0, letter)});
}

int WheelDistance::Turn(int delta) {
  if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
  rest_ += delta;
  const int notches = rest_ / kNotch;
  rest_ -= notches * kNotch;
  return notches;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace olt
