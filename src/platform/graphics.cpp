/*
 * Draws lines, bars, pixels and bitmap text as palette indices into one in-memory frame. Most
 * shapes reach the pixels through Plot, which clips one pixel at a time, while Bar clips its
 * corners first and writes whole rows. Colour, fill pattern, text size and current position
 * persist between calls, and the frame's version rises once the pixels are written.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/fonts.h"

namespace olt {

namespace {
constexpr uint8_t kConsoleTextColor = 7;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
}  // namespace

void Graphics::InitGraph(int16_t& graphDriver, int16_t& graphMode) {
  // Without a backend there is no surface to open and initialisation goes on; a failed open leaves
  // the caller's driver and mode untouched.
  if (backend_ != nullptr && !backend_->OpenSurface()) {
    graphResult_ = kGrNotDetected;
    return;
  }
  // "Detect" settles on the one mode there is: 640 x 480, 16 colours.
  graphDriver = 9;
  graphMode = 2;
  graphResult_ = kGrOk;
  *this = Graphics(backend_);
  ++frame_.version;
}

void Graphics::CloseGraph() {
  if (backend_ != nullptr) backend_->CloseSurface();
}

void Graphics::ClearViewPort() {
  frame_.pixels.fill(0);
  ++frame_.version;
  currentX_ = 0;
  currentY_ = 0;
}

void Graphics::Plot(int x, int y, uint8_t color) {
  // Without the x test, a pixel at x = 640 in row 0 would land at the start of row 1.
  if (x < 0 || y < 0 || x >= Framebuffer::kWidth || y >= Framebuffer::kHeight) return;
  frame_.pixels[y * Framebuffer::kWidth + x] = color;
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  // Bresenham, both end points included.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  // From (0,0) to (4,2) error starts at 4 - 2 = 2, and the pixels are (0,0), (1,1), (2,1), (3,2),
  // (4,2).
  int error = dx + dy;
  int x = x1;
  int y = y1;
  while (true) {
    Plot(x, y, color_);
    if (x == x2 && y == y2) break;
    // Taken once, so that both tests see the same value and one pass can step diagonally.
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
  // A bar wholly off the screen ends with left > right or top > bottom, so its loops do not run.
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), GetMaxX());
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), GetMaxY());
  for (int y = top; y <= bottom; ++y) {
    // The pattern is anchored to the screen, not the bar, so adjoining bars join without a seam.
    const uint8_t row = fillPattern_[y % 8];
    uint8_t* line = &frame_.pixels[y * Framebuffer::kWidth];
    for (int x = left; x <= right; ++x) {
      line[x] = (row >> (7 - x % 8)) & 1 ? fillColor_ : 0;
    }
  }
  ++frame_.version;
}

void Graphics::SetTextStyle(int /*font*/, int /*direction*/, int size) {
  textSize_ = std::clamp(size, 1, 10);
}

void Graphics::DrawText(int x, int y, std::string_view text) {
  const int s = textSize_;
  for (const char raw : text) {
    // A plain char may be signed, and codes from 128 up would then index before the table.
    const auto& glyph = kFont8x8[static_cast<unsigned char>(raw)];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!((glyph[row] >> (7 - column)) & 1)) continue;
        for (int by = 0; by < s; ++by) {
          for (int bx = 0; bx < s; ++bx) Plot(x + column * s + bx, y + row * s + by, color_);
        }
      }
    }
    x += 8 * s;
  }
  ++frame_.version;
}

void Graphics::OutTextXY(int x, int y, std::string_view text) { DrawText(x, y, text); }

void Graphics::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void Graphics::OutText(std::string_view text) {
  DrawText(currentX_, currentY_, text);
  // Advances by what DrawText covered: 3 characters at size 2 move it 48 pixels.
  currentX_ += 8 * textSize_ * static_cast<int>(text.size());
}

void Graphics::PaintConsoleCell(int column, int row, uint8_t glyph) {
  // Columns and rows count from 1: column 80, row 30 starts at pixel (632, 464).
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  const auto& bits = kConsoleFont8x16[glyph];
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      Plot(left + x, top + y, (bits[y] >> (7 - x)) & 1 ? kConsoleTextColor : 0);
    }
  }
  ++frame_.version;
}

}  // namespace olt
