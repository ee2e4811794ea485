#include "entry/entry_screen.h"

#include "core/context.h"
#include "entry/entry_texts.h"
#include "platform/key.h"

namespace olt {

void DrawEntryScreen(Context& ctx, const LangText& prompt) {
  Graphics& g = ctx.graphics;
  g.ClearViewPort();
  g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
  ShowMessage(ctx, prompt);
}

void ShowMessage(Context& ctx, const LangText& text) {
  Graphics& g = ctx.graphics;
  // The checkerboard in colour 0 paints the whole strip black.
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(5, 5, g.GetMaxX() - 1, 30);
  g.OutTextXY(10, 20, text.For(ctx.language));
}

bool AskContinue(Context& ctx) {
  ShowMessage(ctx, kContinueText);
  // Read whole: when the next pass takes a number still pending on the line, no line editor
  // runs to drop an arrow's scan code, and it would answer the next question too.
  return ctx.console.ReadKeyPress() != keycode::kEsc;
}

void OpenEntryRead(Context& ctx) {
  Graphics& g = ctx.graphics;
  ctx.console.GotoXY(3, 5);
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(5, 60, g.GetMaxX() - 1, 80);
}

}  // namespace olt
