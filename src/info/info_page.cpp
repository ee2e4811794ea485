/*
 * Draws a framed page of prepared rows in the current language, waits for one key and requests the
 * main menu.
 */
#include "info/info_page.h"

#include "core/context.h"
#include "core/lang_text.h"
#include "platform/draw/palette.h"

namespace olt {

std::span<const InfoRow> InfoPage::RowsFor(int16_t language) const {
  return ForLanguage(language, russian, english, lithuanian);
}

void DrawInfoRows(Graphics& g, const PageLooks& looks, std::span<const InfoRow> rows) {
  for (const InfoRow& row : rows) {
    // The kind is used directly as an index, so a row must never carry kCount.
    const RowLook& look = looks[static_cast<size_t>(row.kind)];
    if (g.TextSize() != look.size) g.SetTextStyle(0, 0, look.size);
    if (g.GetColor() != look.color) g.SetColor(look.color);
    g.OutTextXY(row.x, row.y, row.text);
  }
}

void ShowInfoPage(Context& ctx, const InfoPage& page) {
  Graphics& g = ctx.graphics;
  g.ClearViewPort();
  g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
  DrawInfoRows(g, page.looks, page.RowsFor(ctx.language));
  // A page may end on a coloured row; every other screen draws white at size 1.
  g.SetColor(kWhite);
  g.SetTextStyle(0, 0, 1);
  // Takes both bytes of an arrow or function key, so no scan code is left for the next menu.
  ctx.console.ReadKeyPress();
  ctx.request[Flag::kMainMenu] = true;
}

}  // namespace olt
