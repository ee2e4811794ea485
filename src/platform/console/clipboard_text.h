#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/edited_line.h"
#include "platform/key.h"

namespace olt {

class ScreenTexts;

// What a copy takes from the screen now, as UTF-8 without a line end: the result the screen
// shows; else, while a line is typed, the typed line; else every text as --text prints them.
std::string CopyText(const ScreenTexts& texts, const EditedLine& line);

// The keys that a paste of text (UTF-8) types into the line being edited, as if its
// characters were typed: the first line, without surrounding blanks, the prompt's number prefix
// or the digit-group separators, small a-f as capitals at a hexadecimal prompt, no more than
// the line's room. None unless a number prompt is open; never Enter nor any other control key:
// a character that cannot be typed as it stands is typed as '?', so the prompt refuses it at
// Enter as it refuses any foreign digit.
std::vector<Key> PasteKeys(std::string_view text, const EditedLine& line);

}  // namespace olt
