#include "platform/draw/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/draw/fonts.h"
#include "platform/rect.h"

namespace olt {

void Graphics::InitGraph(int16_t& graphDriver, int16_t& graphMode) {
  // "Detect" settles on the one mode there is: 640 x 480, 16 colours.
  graphDriver = 9;
  graphMode = 2;
  graphResult_ = kGrOk;
  Blank();
  ResetSettings();
}

void Graphics::ResetSettings() {
  color_ = 15;
  fillPattern_ = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  fillColor_ = 15;
  textSize_ = 1;
  currentX_ = 0;
  currentY_ = 0;
}

namespace {

constexpr int kTile = Framebuffer::kTile;

// Eight rows of one tile black, a word a row: a screen's frame leaves many rows with a drawn
// tile or two, where a call per row would cost more than the clearing.
void ClearTile(uint8_t* corner) {
  static_assert(kTile == sizeof(uint64_t), "a tile's row is one word");
  constexpr uint64_t kBlack = 0;
  for (int y = 0; y < kTile; ++y) {
    std::memcpy(corner + y * Framebuffer::kWidth, &kBlack, sizeof kBlack);
  }
}

}  // namespace

// Only the tiles drawn on since the last blanking can hold anything but black: those are
// cleared and marked, the rest of the picture is left as it is. A row that holds a run of drawn
// tiles (a text, a bar) is cleared whole, its neighbours of that kind with it in one stretch;
// in the others (a frame's sides, a few pixels) each drawn tile is cleared on its own.
void Graphics::Blank() {
  constexpr size_t kTileRowBytes = size_t{kTile} * Framebuffer::kWidth;
  int bandTop = -1;
  const auto clearBand = [&](int end) {
    if (bandTop < 0) return;
    std::memset(&frame_.pixels[bandTop * kTileRowBytes], 0, (end - bandTop) * kTileRowBytes);
    bandTop = -1;
  };
  for (int ty = 0; ty < Framebuffer::kTileRows; ++ty) {
    const bool whole = drawn_.HasWideRun(ty);
    if (!whole) clearBand(ty);
    if (drawn_.RowIsEmpty(ty)) continue;
    if (whole && bandTop < 0) bandTop = ty;
    uint8_t* rowStart = &frame_.pixels[ty * kTileRowBytes];
    drawn_.ForEachRunInRow(ty, [&](int first, int last) {
      if (!whole) {
        for (int tx = first; tx <= last; ++tx) ClearTile(rowStart + tx * kTile);
      }
      frame_.Touch(first * kTile, ty * kTile, (last + 1) * kTile - 1, (ty + 1) * kTile - 1);
    });
  }
  clearBand(Framebuffer::kTileRows);
  drawn_.Clear();
  texts_.Clear();
  ++frame_.version;
}

void Graphics::Mark(int left, int top, int right, int bottom) {
  const Rect drawn = Rect{left, top, right, bottom}.Intersected(kScreenRect);
  if (drawn.IsEmpty()) return;
  frame_.Touch(drawn.left, drawn.top, drawn.right, drawn.bottom);
  drawn_.Mark(drawn.left, drawn.top, drawn.right, drawn.bottom);
}

void Graphics::ClearViewPort() {
  Blank();
  currentX_ = 0;
  currentY_ = 0;
}

void Graphics::Plot(int x, int y, uint8_t color) {
  if (x < 0 || y < 0 || x >= Framebuffer::kWidth || y >= Framebuffer::kHeight) return;
  frame_.pixels[y * Framebuffer::kWidth + x] = color;
  frame_.Touch(x, y, x, y);
  drawn_.Mark(x, y, x, y);
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  // Rows and columns, the frames and boxes of every screen, are laid down directly: Bresenham
  // would give the same pixels.
  if (x1 == x2 || y1 == y2) {
    const Rect span = Rect::Spanning(x1, y1, x2, y2).Intersected(kScreenRect);
    if (span.left == span.right) {
      // A column a byte a row: a fill call per row costs far more than the byte it writes.
      uint8_t* pixel = &frame_.pixels[span.top * Framebuffer::kWidth + span.left];
      for (int y = span.top; y <= span.bottom; ++y, pixel += Framebuffer::kWidth) *pixel = color_;
    } else {
      for (int y = span.top; y <= span.bottom; ++y) {
        uint8_t* line = &frame_.pixels[y * Framebuffer::kWidth];
        std::fill(line + span.left, line + span.right + 1, color_);
      }
    }
    Mark(span.left, span.top, span.right, span.bottom);
    ++frame_.version;
    return;
  }
  // Bresenham, both end points included.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  while (true) {
    Plot(x, y, color_);
    if (x == x2 && y == y2) break;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
  ++frame_.version;
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Graphics::PutPixel(int x, int y, int color) {
  Plot(x, y, static_cast<uint8_t>(color & 15));
  ++frame_.version;
}

void Graphics::SetFillPattern(const FillPattern& pattern, int color) {
  fillPattern_ = pattern;
  fillColor_ = static_cast<uint8_t>(color & 15);
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
  const Rect box = Rect::Spanning(x1, y1, x2, y2).Intersected(kScreenRect);
  texts_.Cover(box);
  const int left = box.left;
  const int right = box.right;
  for (int y = box.top; y <= box.bottom; ++y) {
    uint8_t* line = &frame_.pixels[y * Framebuffer::kWidth];
    const uint8_t row = fillColor_ == 0 ? 0 : fillPattern_[y % 8];
    if (row == 0 || row == 0xFF) {
      std::fill(line + left, line + right + 1, row == 0 ? uint8_t{0} : fillColor_);
      continue;
    }
    // The pattern row as eight pixels, laid down eight at a time from the first whole group.
    std::array<uint8_t, 8> eight;
    for (int bit = 0; bit < 8; ++bit) eight[bit] = (row >> (7 - bit)) & 1 ? fillColor_ : 0;
    int x = left;
    for (; x <= right && x % 8 != 0; ++x) line[x] = eight[x % 8];
    for (; x + 7 <= right; x += 8) std::memcpy(line + x, eight.data(), 8);
    for (; x <= right; ++x) line[x] = eight[x % 8];
  }
  Mark(box.left, box.top, box.right, box.bottom);
  ++frame_.version;
}

void Graphics::SetTextStyle(int /*font*/, int /*direction*/, int size) {
  textSize_ = std::clamp(size, 1, 10);
}

void Graphics::DrawText(int x, int y, std::string_view text) {
  texts_.AddText(x, y, textSize_, color_, text);
  const int s = textSize_;
  const int cell = 8 * s;
  const int left = x;
  for (const char raw : text) {
    const auto& glyph = kFont8x8[static_cast<unsigned char>(raw)];
    if (x >= 0 && y >= 0 && x + cell <= Framebuffer::kWidth && y + cell <= Framebuffer::kHeight) {
      PaintGlyph(&frame_.pixels[y * Framebuffer::kWidth + x], glyph, s);
    } else {
      PaintClippedGlyph(x, y, glyph, s);
    }
    x += cell;
  }
  Mark(left, y, x - 1, y + cell - 1);
  ++frame_.version;
}

// Each glyph row's bits widened to masks of kSize bytes a bit, leftmost pixel first in memory,
// in words of eight pixels: kSize words a row.
template <int kSize>
constexpr std::array<std::array<uint64_t, kSize>, 256> kRowMasks = [] {
  std::array<std::array<uint64_t, kSize>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int column = 0; column < 8; ++column) {
      if (!((bits >> (7 - column)) & 1)) continue;
      for (int k = 0; k < kSize; ++k) {
        const int pixel = column * kSize + k;
        masks[bits][pixel / 8] |= uint64_t{0xFF} << (8 * (pixel % 8));
      }
    }
  }
  return masks;
}();

// Blends ink into eight pixels where the mask's bytes are set.
inline void BlendEight(uint8_t* pixels, uint64_t mask, uint64_t ink) {
  uint64_t word;
  std::memcpy(&word, pixels, 8);
  word = (word & ~mask) | (ink & mask);
  std::memcpy(pixels, &word, 8);
}

// The sizes that text is mostly drawn at, straight from their tables.
template <int kSize>
void BlendGlyph(uint8_t* topLeft, const std::array<uint8_t, 8>& glyph, uint64_t ink) {
  for (int row = 0; row < 8; ++row) {
    const auto& masks = kRowMasks<kSize>[glyph[row]];
    for (int by = 0; by < kSize; ++by) {
      uint8_t* line = topLeft + (row * kSize + by) * Framebuffer::kWidth;
      for (int word = 0; word < kSize; ++word) BlendEight(line + 8 * word, masks[word], ink);
    }
  }
}

// A glyph wholly on the screen: each row's bits become a byte mask, blended in without a
// branch per pixel (the bits of text are too irregular to predict).
void Graphics::PaintGlyph(uint8_t* topLeft, const std::array<uint8_t, 8>& glyph, int s) {
  const uint64_t ink = uint64_t{color_} * 0x0101010101010101u;
  if (s == 1) return BlendGlyph<1>(topLeft, glyph, ink);
  if (s == 2) return BlendGlyph<2>(topLeft, glyph, ink);
  // Larger sizes: the row's mask widened s times, blended eight bytes at a time.
  std::array<uint8_t, 8 * 10> mask;  // one glyph row at the largest size
  const int words = s;               // 8·s bytes a row
  for (int row = 0; row < 8; ++row) {
    const uint8_t bits = glyph[row];
    if (bits == 0) continue;
    for (int column = 0; column < 8; ++column) {
      const auto on = static_cast<uint8_t>(-((bits >> (7 - column)) & 1));
      for (int bx = 0; bx < s; ++bx) mask[column * s + bx] = on;
    }
    for (int by = 0; by < s; ++by) {
      uint8_t* line = topLeft + (row * s + by) * Framebuffer::kWidth;
      for (int word = 0; word < words; ++word) {
        uint64_t m;
        std::memcpy(&m, mask.data() + 8 * word, 8);
        BlendEight(line + 8 * word, m, ink);
      }
    }
  }
}

void Graphics::PaintClippedGlyph(int x, int y, const std::array<uint8_t, 8>& glyph, int s) {
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!((glyph[row] >> (7 - column)) & 1)) continue;
      for (int by = 0; by < s; ++by) {
        for (int bx = 0; bx < s; ++bx) Plot(x + column * s + bx, y + row * s + by, color_);
      }
    }
  }
}

void Graphics::OutTextXY(int x, int y, std::string_view text) { DrawText(x, y, text); }

void Graphics::HighlightTextAt(int x, int y) {
  // Nothing new is painted, but what the screen says has changed: it is shown again.
  if (texts_.Highlight(x, y)) ++frame_.version;
}

void Graphics::MarkAnswerAt(int x, int y) { texts_.MarkAnswer(x, y); }

void Graphics::NamePicture(const Rect& box, std::string_view utf8) {
  texts_.NamePicture(box, utf8);
  ++frame_.version;
}

void Graphics::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void Graphics::OutText(std::string_view text) {
  DrawText(currentX_, currentY_, text);
  currentX_ += 8 * textSize_ * static_cast<int>(text.size());
}

void Graphics::PaintConsoleCell(int column, int row, uint8_t glyph) {
  texts_.SetCell(column, row, glyph);
  const int left = (column - 1) * kConsoleCellWidth;
  const int top = (row - 1) * kConsoleCellHeight;
  const Rect cell =
      Rect{left, top, left + kConsoleCellWidth - 1, top + kConsoleCellHeight - 1}.Intersected(
          kScreenRect);
  const auto& bits = kConsoleFont8x16[glyph];
  for (int y = cell.top; y <= cell.bottom; ++y) {
    uint8_t* line = &frame_.pixels[y * Framebuffer::kWidth];
    for (int x = cell.left; x <= cell.right; ++x) {
      line[x] = (bits[y - top] >> (7 - (x - left))) & 1 ? kConsoleTextColor : 0;
    }
  }
  // One mark for the cell, not one a pixel: typing echoes a cell a key.
  Mark(cell.left, cell.top, cell.right, cell.bottom);
  ++frame_.version;
}

}  // namespace olt
