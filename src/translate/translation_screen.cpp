#include "translate/translation_screen.h"

#include <string>
#include <string_view>

#include "app/context.h"
#include "entry/digit_entry.h"
#include "entry/entry_screen.h"
#include "entry/hex_entry.h"

namespace olt {

namespace {

constexpr int kResultX = 150;
constexpr int kResultY = 67;
constexpr std::string_view kLetterDigits[] = {"A", "B", "C", "D", "E", "F"};

const EntryTexts& TextsOf(int base) {
  switch (base) {
    case 2:
      return kBinaryEntryTexts;
    case 8:
      return kOctalEntryTexts;
    case 16:
      return kHexEntryTexts;
    default:
      return kDecimalEntryTexts;
  }
}

}  // namespace

int SplitDigits(int32_t value, int base, DigitCells& cells) {
  int count = 0;
  while (value > 0 && count < static_cast<int>(cells.size())) {
    cells[count++] = value % base;
    value /= base;
  }
  return count;
}

void DrawTranslationResult(Context& ctx, int32_t value, int targetBase) {
  Graphics& g = ctx.graphics;
  g.MoveTo(kResultX, kResultY);
  if (targetBase == 10) {
    ctx.resultText = std::to_string(value);
    g.OutText(ctx.resultText);
    return;
  }
  DigitCells cells{};
  for (int i = SplitDigits(value, targetBase, cells) - 1; i >= 0; --i) {
    const int32_t digit = cells[i];
    if (digit >= 10) {
      g.OutText(kLetterDigits[digit - 10]);
    } else {
      ctx.resultText = std::to_string(digit);
      g.OutText(ctx.resultText);
    }
  }
}

void RunTranslationScreen(Context& ctx, const TranslationScreen& screen) {
  const EntryTexts& texts = TextsOf(screen.sourceBase);
  while (true) {
    DrawEntryScreen(ctx, texts.prompt);
    const int32_t value = screen.sourceBase == 16 ? HexEntry(ctx, texts, screen.russianHexWording)
                                                  : DigitEntry(ctx, screen.sourceBase, texts);
    DrawTranslationResult(ctx, value, screen.targetBase);
    if (!AskContinue(ctx)) break;
  }
  ctx.request[screen.back] = true;
}

}  // namespace olt
