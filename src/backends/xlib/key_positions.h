#pragma once
#include <X11/Xlib.h>

#include <array>

namespace olt {

// What each key of the keyboard is by its place, whatever the layout: the Latin letter of a US
// keyboard at that place, for Ctrl combinations (a Russian-only layout has no Latin letters at
// all), and the digit of the number row, for layouts whose number row types letters the
// program has no code for (Lithuanian's ą č ę ė ...). Read from the server's key names (XKB),
// which name places, not characters.
class KeyPositions {
 public:
  // Reads the names of the display's keys; without XKB every place is unknown.
  void Read(Display* display);
  // 'a' ... 'z', or 0.
  char LetterAt(unsigned keycode) const {
    return keycode < letters_.size() ? letters_[keycode] : 0;
  }
  // '0' ... '9', or 0.
  char DigitAt(unsigned keycode) const { return keycode < digits_.size() ? digits_[keycode] : 0; }

 private:
  std::array<char, 256> letters_{};
  std::array<char, 256> digits_{};
};

}  // namespace olt
