/*
 * Runs one conversion screen as a loop of prompt, entry, result and continuation question, taking
 * bases, texts and return menu from the TranslationScreen it is given.
 */
#include "translate/translation_screen.h"

#include "core/context.h"
#include "entry/digit_entry.h"
#include "entry/entry_screen.h"
#include "entry/hex_entry.h"
#include "entry/result_line.h"

namespace olt {

namespace {

// Base 10 has no case of its own: it takes the default, as would any unlisted base.
const EntryTexts& TextsOf(int base) {
  switch (base) {
    case 2: return kBinaryEntryTexts;
    case 8: return kOctalEntryTexts;
    case 16: return kHexEntryTexts;
    default: return kDecimalEntryTexts;
  }
}

}  // namespace

void RunTranslationScreen(Context& ctx, const TranslationScreen& screen) {
  const EntryTexts& texts = TextsOf(screen.sourceBase);
  while (true) {
    DrawEntryScreen(ctx, texts.prompt);
    const int32_t value = screen.sourceBase == 16 ? HexEntry(ctx, texts, screen.russianHexWording)
                                                  : DigitEntry(ctx, screen.sourceBase, texts);
    DrawResult(ctx, value, screen.targetBase);
    if (!AskContinue(ctx)) break;
  }
  // Raised only after the loop, so another pass does not request the menu.
  ctx.request[screen.back] = true;
}

}  // namespace olt
