#pragma once
#include <cstdint>
#include <optional>

#include "platform/draw/cp866.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/key.h"

namespace olt {

// How the page's keyboard listener hands a key to the program, in one integer: a Unicode
// code point for a character (control codes such as Enter 13 included), kExtendedKey plus
// the scan code for a key without a character, or kBreakKey for Ctrl-Break.
inline constexpr uint32_t kExtendedKey = 0x1000000;
inline constexpr uint32_t kBreakKey = 0x2000000;
// A paste, whose text the page holds until the program asks for it.
inline constexpr uint32_t kPasteCode = 0x3000000;
// A pointer action at a picture pixel: kPointerCode + action << kPointerActionShift +
// y << kPointerYShift + x, the action the number of its PointerAction (0 a press, 1 the wheel
// up, 2 the wheel down).
inline constexpr uint32_t kPointerCode = 0x4000000;
inline constexpr int kPointerActionShift = 20;
inline constexpr int kPointerYShift = 10;
inline constexpr uint32_t kPointerPlaceMask = (1u << kPointerYShift) - 1;

struct BrowserPointer {
  PointerAction action;
  int x;
  int y;
  bool operator==(const BrowserPointer&) const = default;
};

// The pointer action that a listener code stands for; none for any other code, and for a point
// outside the picture.
constexpr std::optional<BrowserPointer> PointerFromBrowser(uint32_t code) {
  if (code < kPointerCode || code >= kPointerCode + (3u << kPointerActionShift)) {
    return std::nullopt;
  }
  const uint32_t rest = code - kPointerCode;
  const int x = static_cast<int>(rest & kPointerPlaceMask);
  const int y = static_cast<int>((rest >> kPointerYShift) & kPointerPlaceMask);
  if (x >= Framebuffer::kWidth || y >= Framebuffer::kHeight) return std::nullopt;
  constexpr PointerAction kActions[] = {PointerAction::kPress, PointerAction::kWheelUp,
                                        PointerAction::kWheelDown};
  return BrowserPointer{kActions[rest >> kPointerActionShift], x, y};
}

// The key that a listener code stands for; none for a character that CP866 lacks.
constexpr std::optional<Key> KeyFromBrowser(uint32_t code) {
  if (code == kBreakKey) return Key::Break();
  if (code > kExtendedKey && code <= kExtendedKey + 0xFF) {
    return Key::Extended(static_cast<uint8_t>(code - kExtendedKey));
  }
  if (code >= 0x110000) return std::nullopt;
  const auto byte = Cp866FromUnicode(static_cast<char32_t>(code));
  if (!byte || *byte == 0) return std::nullopt;
  return Key::Char(*byte);
}

// The code a listener hands over for a key: the inverse of KeyFromBrowser.
constexpr uint32_t BrowserCode(const Key& key) {
  if (key.ctrlBreak) return kBreakKey;
  if (key.code == 0) return kExtendedKey + key.scan;
  return key.code < 0x80 ? key.code : static_cast<uint32_t>(kCp866Upper[key.code - 0x80]);
}

}  // namespace olt
