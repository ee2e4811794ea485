#include "entry/entry_screen.h"

#include "core/context.h"
#include "core/screen_layout.h"
#include "entry/entry_texts.h"
#include "platform/draw/palette.h"
#include "platform/key.h"

namespace olt {

using namespace layout;

void DrawEntryScreen(Context& ctx, const LangText& prompt) {
  Graphics& g = ctx.graphics;
  g.ClearViewPort();
  g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
  ShowMessage(ctx, prompt);
}

void ShowMessage(Context& ctx, const LangText& text) {
  Graphics& g = ctx.graphics;
  // The checkerboard in colour 0 paints the whole strip black.
  g.SetFillPattern(kDitherPattern, kBlack);
  g.Bar(kMessageBarLeft, kMessageBarTop, kMessageBarRight, kMessageBarBottom);
  g.OutTextXY(kMessageX, kMessageY, text.For(ctx.language));
}

bool AskContinue(Context& ctx) {
  ShowMessage(ctx, kContinueText);
  // Read whole: when the next pass takes a number still pending on the line, no line editor
  // runs to drop an arrow's scan code, and it would answer the next question too.
  return ctx.console.ReadKeyPress() != keycode::kEsc;
}

void OpenEntryRead(Context& ctx, int base) {
  Graphics& g = ctx.graphics;
  ctx.console.ExpectNumber(base);
  ctx.console.GotoXY(kTypingColumn, kTypingRow);
  g.SetFillPattern(kDitherPattern, kBlack);
  g.Bar(kEntryLineLeft, kEntryLineTop, kEntryLineRight, kEntryLineBottom);
}

}  // namespace olt
