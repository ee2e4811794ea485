/*
 * Checks recorded screen texts against the pixels of a frame by walking the font bitmaps again.
 * TextsMismatch passes each text to TextMismatch and stops at the first one that reports a
 * difference. Console text is compared as whole cells, background included, while other text is
 * compared only where its glyphs have ink.
 */
#include "support/text_mismatch.h"

#include "platform/draw/fonts.h"

namespace olt::testing {

std::string TextMismatch(const Framebuffer& frame, const ScreenText& text) {
  // Gives -1 off the screen, which keeps reads inside the frame and tells such a pixel from colour
  // 0.
  auto at = [&](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= Framebuffer::kWidth || y >= Framebuffer::kHeight) return -1;
    return frame.At(x, y);
  };
  auto mismatch = [&](const char* what, size_t k, int x, int y, int got, int want) {
    return std::string(what) + " " + std::to_string(k) + " of '" + text.Utf8() + "': pixel (" +
           std::to_string(x) + ", " + std::to_string(y) + ") is colour " + std::to_string(got) +
           ", not " + std::to_string(want);
  };
  if (text.font == TextFont::kPicture) return {};
  for (size_t k = 0; k < text.glyphs.size(); ++k) {
    const auto glyph = static_cast<uint8_t>(text.glyphs[k]);
    if (text.font == TextFont::kConsole8x16) {
      // The whole cell: the glyph in the console's colour on black.
      const int left = text.box.left + static_cast<int>(k) * kConsoleCellWidth;
      for (int y = 0; y < kConsoleCellHeight; ++y) {
        for (int x = 0; x < kConsoleCellWidth; ++x) {
          // Bit 7 of a font row is the leftmost pixel, so a row of 0x80 lights only x = 0.
          const bool on = (kConsoleFont8x16[glyph][y] >> (7 - x)) & 1;
          const int want = on ? kConsoleTextColor : 0;
          const int got = at(left + x, text.box.top + y);
          if (got != want) return mismatch("cell", k, left + x, text.box.top + y, got, want);
        }
      }
      continue;
    }
    // Only the glyph's own pixels: text is drawn without a background.
    const int s = text.size;
    // Each glyph is 8 * s pixels wide: at size 2, glyph 3 starts 48 pixels right of the box's left
    // edge.
    const int left = text.box.left + static_cast<int>(k) * 8 * s;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!((kFont8x8[glyph][row] >> (7 - column)) & 1)) continue;
        // Every font pixel becomes an s by s block, and each pixel of that block is checked.
        for (int by = 0; by < s; ++by) {
          for (int bx = 0; bx < s; ++bx) {
            const int x = left + column * s + bx;
            const int y = text.box.top + row * s + by;
            const int got = at(x, y);
            // Text may run past the screen's edge, so the part that falls outside is passed over.
            if (got != -1 && got != text.color) return mismatch("glyph", k, x, y, got, text.color);
          }
        }
      }
    }
  }
  return {};
}

std::string TextsMismatch(const Framebuffer& frame, const ScreenTexts& texts) {
  for (const ScreenText& text : texts.InReadingOrder()) {
    std::string mismatch = TextMismatch(frame, text);
    if (!mismatch.empty()) return mismatch;
  }
  return {};
}

}  // namespace olt::testing
