#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/key.h"

namespace olt {

// The most a paste takes from a clipboard: far more than any number prompt holds, and little
// enough that a runaway clipboard owner cannot fill the memory.
inline constexpr size_t kLargestPaste = 64 * 1024;

enum class PointerAction { kPress, kWheelUp, kWheelDown };

// One thing that comes in for the program, in the order it came: a key, a paste's text, a
// pointer action on the picture, or a request for what a copy takes. The console turns each
// into keys (or, for a copy, an answer) against the screen and the line as they stand when it
// takes them; a backend only delivers them.
struct Input {
  enum class Kind : uint8_t { kKey, kPaste, kPointer, kCopy };
  Kind kind = Kind::kKey;
  Key key;
  // A paste: its text, UTF-8.
  std::string text;
  // A pointer action at picture pixel (x, y).
  PointerAction action = PointerAction::kPress;
  int x = 0;
  int y = 0;
  // The screen the action was aimed at, as ScreenTexts::Revision() was for the texts last shown;
  // none: whatever the screen shows when it is taken (a script's step).
  std::optional<uint64_t> aimedAt;
  // The second press of a double click.
  bool secondPress = false;

  static Input OfKey(Key key) {
    Input input;
    input.key = key;
    return input;
  }
  static Input Paste(std::string utf8) {
    Input input;
    input.kind = Kind::kPaste;
    input.text = std::move(utf8);
    return input;
  }
  static Input Pointer(PointerAction action, int x, int y) {
    Input input;
    input.kind = Kind::kPointer;
    input.action = action;
    input.x = x;
    input.y = y;
    return input;
  }
  static Input Copy() {
    Input input;
    input.kind = Kind::kCopy;
    return input;
  }
};

// What the program reads now, as a backend is told it: no typed line, a line of text, or a
// number (a paste is asked for only where it can type something).
enum class Prompt { kNone, kLine, kNumber };

}  // namespace olt
