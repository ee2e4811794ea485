/*
 * Shows the opening picture, then lets the user choose a language by swinging a pointer between
 * three flags. One position number, 0 to 2, indexes the pointer shapes, the flag boxes and the
 * spoken names, so the three tables must keep the same order. TitleScreen leaves its result in the
 * context: Enter stores the language, Esc raises the quit request.
 */
#include <array>

#include "core/context.h"
#include "core/lang_text.h"
#include "core/screens.h"
#include "platform/draw/palette.h"
#include "platform/rect.h"
#include "title/opening_picture.h"

namespace olt {

namespace {

struct Point {
  int x;
  int y;
};

// The pointer's three positions: its tip, the two head lines' far ends, the language it picks.
struct PointerPosition {
  Point tip;
  Point head1;
  Point head2;
  int16_t language;
};

constexpr Point kPivot = {295, 350};
constexpr std::array<PointerPosition, 3> kPointer = {{
    {{195, 250}, {195, 270}, {215, 250}, kRussian},
    {{295, 230}, {280, 250}, {310, 250}, kEnglish},
    {{395, 250}, {375, 250}, {395, 270}, kLithuanian},
}};
// The pointer starts on the middle flag, so Enter alone picks English.
constexpr int kMiddle = 1;
// The flags, as the pointer's positions name them, and the words a screen reader says for them.
constexpr std::array<Rect, 3> kFlagBoxes = {{
    Rect::Spanning(20, 50, 170, 150),
    Rect::Spanning(220, 50, 370, 150),
    Rect::Spanning(420, 50, 570, 150),
}};
constexpr std::array<const char*, 3> kLanguageNames = {"Русский", "English", "Lietuvių"};
constexpr int kPointerColor = kCyan;

void DrawFlags(Graphics& g) {
  g.SetFillPattern(kDitherPattern, kLightBlue);
  g.Bar(220, 50, 370, 150);
  g.SetColor(kLightRed);
  g.Line(220, 50, 370, 150);
  g.Line(220, 150, 370, 50);
  g.Line(295, 50, 295, 150);
  g.Line(220, 100, 370, 100);
  // Still filled with the light blue set for the middle flag; moving the bars or the
  // SetFillPattern calls changes the colours of the stripes.
  g.Bar(20, 116, 170, 83);
  g.SetFillPattern(kDitherPattern, kWhite);
  g.Bar(20, 50, 170, 83);
  g.SetFillPattern(kDitherPattern, kLightRed);
  g.Bar(20, 116, 170, 150);
  g.Bar(420, 116, 570, 150);
  g.SetFillPattern(kDitherPattern, kGreen);
  g.Bar(420, 116, 570, 83);
  g.SetFillPattern(kDitherPattern, kYellow);
  g.Bar(420, 50, 570, 83);
}

void NameFlags(Graphics& g) {
  for (size_t i = 0; i < kFlagBoxes.size(); ++i) g.NamePicture(kFlagBoxes[i], kLanguageNames[i]);
}

void MarkPointedFlag(Graphics& g, int position) {
  g.HighlightTextAt(kFlagBoxes[position].left, kFlagBoxes[position].top);
}

void DrawHead(Graphics& g, const PointerPosition& p) {
  g.Line(p.tip.x, p.tip.y, p.head1.x, p.head1.y);
  g.Line(p.tip.x, p.tip.y, p.head2.x, p.head2.y);
}

void DrawShaft(Graphics& g, const PointerPosition& p) {
  g.Line(p.tip.x, p.tip.y, kPivot.x, kPivot.y);
}

// Adding 2 modulo 3 is a step left that never goes negative: from 0 it gives 2. A scan code other
// than the two arrows returns the position unchanged, which the caller takes as nothing to redraw.
int MovedPointer(int position, uint8_t scan) {
  if (scan == scancode::kRight) return (position + 1) % 3;
  if (scan == scancode::kLeft) return (position + 2) % 3;
  return position;
}

}  // namespace

void TitleScreen(Context& ctx) {
  Graphics& g = ctx.graphics;
  OpeningPicture(ctx);

  g.ClearViewPort();
  DrawFlags(g);
  NameFlags(g);
  g.SetColor(kPointerColor);
  int position = kMiddle;
  DrawHead(g, kPointer[position]);
  MarkPointedFlag(g, position);
  while (ctx.lastKey != keycode::kEsc && ctx.lastKey != keycode::kEnter) {
    DrawShaft(g, kPointer[position]);
    ctx.lastKey = ctx.console.ReadKey();
    // A zero announces a key without a character; its scan code comes with the next read.
    if (ctx.lastKey != 0) continue;
    ctx.lastKey = ctx.console.ReadKey();
    const int moved = MovedPointer(position, ctx.lastKey);
    if (moved == position) continue;
    // The old pointer is erased by drawing the same lines in black, so this must come before
    // position changes. The new shaft is drawn at the top of the loop.
    g.SetColor(kBlack);
    DrawShaft(g, kPointer[position]);
    DrawHead(g, kPointer[position]);
    position = moved;
    g.SetColor(kPointerColor);
    DrawHead(g, kPointer[position]);
    MarkPointedFlag(g, position);
  }
  g.SetColor(kWhite);
  if (ctx.lastKey == keycode::kEnter) ctx.language = kPointer[position].language;
  if (ctx.lastKey == keycode::kEsc) ctx.request[Flag::kQuit] = true;
}

}  // namespace olt
