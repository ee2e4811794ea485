#pragma once
#include <cstdint>

#include "core/screen_request.h"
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

// Runs passes of the screen until Esc at the continuation question, then raises its menu.
void RunTranslationScreen(Context& ctx, const TranslationScreen& screen);

}  // namespace olt
