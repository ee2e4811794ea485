#pragma once
#include <array>
#include <cstdint>

#include "app/screen_request.h"
#include "entry/entry_texts.h"

namespace olt {

struct Context;

// What sets one conversion screen apart from the others.
struct TranslationScreen {
  int sourceBase;  // 2, 8, 10 or 16; 16 is typed as text, the others as a whole number
  int targetBase;  // 2, 8, 16, or 10 for the value written out at once
  Flag back;       // the source-system menu that Esc returns to
  HexWording russianHexWording = HexWording::kA;  // hexadecimal sources only
};

// One digit a cell, cell 0 the least significant.
using DigitCells = std::array<int32_t, 100>;

// Splits a value of 0 or above into digits of base by repeated division; returns how many
// cells were filled (none for 0).
int SplitDigits(int32_t value, int base, DigitCells& cells);

// Draws the value in the target base from (150, 67), one OutText per digit, most significant
// first; the decimal target draws the whole number with one OutText, 0 included.
void DrawTranslationResult(Context& ctx, int32_t value, int targetBase);

// Runs passes of the screen until Esc at the continuation question, then raises its menu.
void RunTranslationScreen(Context& ctx, const TranslationScreen& screen);

}  // namespace olt
