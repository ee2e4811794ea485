#include "backends/xlib/key_positions.h"

#include <X11/XKBlib.h>

#include <cstring>
#include <string_view>

namespace olt {

namespace {

// XKB's names of the alphanumeric rows: AE is the number row, AD the row of Q, AC of A, AB of Z;
// the characters are a US keyboard's at those places.
struct Row {
  const char* prefix;
  std::string_view keys;
};
constexpr Row kLetterRows[] = {{"AD", "qwertyuiop"}, {"AC", "asdfghjkl"}, {"AB", "zxcvbnm"}};
constexpr Row kNumberRow = {"AE", "1234567890"};

// The character at the place a key name gives in one of rows ("AC01" is a), or 0.
char AtPlace(const char (&name)[XkbKeyNameLength], const Row& row) {
  if (std::strncmp(name, row.prefix, 2) != 0) return 0;
  if (name[2] < '0' || name[2] > '9' || name[3] < '0' || name[3] > '9') return 0;
  const int place = (name[2] - '0') * 10 + (name[3] - '0');
  if (place < 1 || place > static_cast<int>(row.keys.size())) return 0;
  return row.keys[static_cast<size_t>(place - 1)];
}

}  // namespace

void KeyPositions::Read(Display* display) {
  letters_.fill(0);
  digits_.fill(0);
  XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
  if (keyboard == nullptr) return;
  if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names != nullptr &&
      keyboard->names->keys != nullptr) {
    for (int code = keyboard->min_key_code; code <= keyboard->max_key_code && code < 256; ++code) {
      const auto& name = keyboard->names->keys[code].name;
      for (const Row& row : kLetterRows) {
        if (const char letter = AtPlace(name, row)) letters_[static_cast<size_t>(code)] = letter;
      }
      digits_[static_cast<size_t>(code)] = AtPlace(name, kNumberRow);
    }
  }
  XkbFreeKeyboard(keyboard, 0, True);
}

}  // namespace olt
