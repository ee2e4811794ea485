#pragma once
#include <cstdint>

namespace olt {

// One key press as a backend delivers it: a character code (CP866), or code 0 with a scan code
// for a key without a character, or Ctrl-Break.
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;
  bool ctrlBreak = false;

  static constexpr Key Char(uint8_t c) { return Key{c, 0, false}; }
  static constexpr Key Extended(uint8_t scanCode) { return Key{0, scanCode, false}; }
  static constexpr Key Break() { return Key{0, 0, true}; }
  bool operator==(const Key&) const = default;
};

namespace keycode {
inline constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
inline constexpr uint8_t kCtrlA = 1, kCtrlD = 4, kCtrlF = 6, kCtrlS = 19, kCtrlZ = 26;
}  // namespace keycode

namespace scancode {
inline constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79;
inline constexpr uint8_t kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                         kF8 = 66, kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
}  // namespace scancode

}  // namespace olt
