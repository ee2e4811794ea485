// Build-time tool: draws olt's title letters, as the opening picture draws them, into the
// desktop icons and the web page's, one PNG for each size.
//   make_icons OUTDIR     writes OUTDIR/NxN/apps/olt.png for N = 32, 64, 128, 192 and 512, and
//                         OUTDIR/512x512/apps/olt-maskable.png
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/draw/palette.h"
#include "platform/files/png_writer.h"

namespace {

constexpr int kTitleColour = olt::kYellow;
// At text size 5 the three letters take 120 of the largest icon's 128 pixels; the smaller
// icons average whole blocks of it, so the letters keep their edges.
constexpr int kTextSize = 5;
constexpr int kLargest = 128;
constexpr std::array kSizes = {32, 64, kLargest};
// The web page's icons are drawn at a whole text size of their own and enlarged by whole
// pixels (text stops at size 10), so their edges stay sharp: the letters take about nine
// tenths of the width, as in the desktop icons.
struct DrawnIcon {
  int size;
  int textSize;
  int zoom;
  const char* name = "olt.png";
};
// The maskable icon's letters stay inside the middle circle of four fifths of its side, which
// a launcher may cut the icon to: at text size 6 they take 288 of its 512 pixels.
constexpr std::array kDrawnIcons = {DrawnIcon{192, 7, 1}, DrawnIcon{512, 10, 2},
                                    DrawnIcon{512, 6, 2, "olt-maskable.png"}};

struct Box {
  int left = olt::Framebuffer::kWidth;
  int top = olt::Framebuffer::kHeight;
  int right = -1;
  int bottom = -1;
};

Box PaintedBox(const olt::Framebuffer& frame) {
  Box box;
  for (int y = 0; y < olt::Framebuffer::kHeight; ++y) {
    for (int x = 0; x < olt::Framebuffer::kWidth; ++x) {
      if (frame.At(x, y) == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// The square of side pixels centred on the letters, as RGB; black where it leaves the frame.
std::vector<uint8_t> CentredSquare(const olt::Framebuffer& frame, const Box& box, int side) {
  const int left = (box.left + box.right + 1 - side) / 2;
  const int top = (box.top + box.bottom + 1 - side) / 2;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(side) * side * 3);
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) {
      const bool inside =
          x >= 0 && y >= 0 && x < olt::Framebuffer::kWidth && y < olt::Framebuffer::kHeight;
      const olt::Rgb colour = olt::RgbOf(inside ? frame.At(x, y) : 0);
      rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
    }
  }
  return rgb;
}

// The letters at a text size, with the box they take.
Box DrawLetters(olt::Graphics& g, int textSize, int x, int y) {
  g.SetColor(kTitleColour);
  g.SetTextStyle(0, 0, textSize);
  g.OutTextXY(x, y, "OLT");
  return PaintedBox(g.Frame());
}

// Each pixel of the square as a zoom x zoom block.
std::vector<uint8_t> Enlarged(const std::vector<uint8_t>& square, int side, int zoom) {
  const int size = side * zoom;
  std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const size_t from = (static_cast<size_t>(y / zoom) * side + x / zoom) * 3;
      std::copy_n(square.begin() + from, 3, rgb.begin() + (static_cast<size_t>(y) * size + x) * 3);
    }
  }
  return rgb;
}

bool WriteIcon(const char* outDir, int size, const std::vector<uint8_t>& rgb,
               const char* name = "olt.png") {
  const std::string side = std::to_string(size);
  const std::filesystem::path dir = std::filesystem::path(outDir) / (side + "x" + side) / "apps";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "make_icons: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
    return false;
  }
  const std::string message = olt::WriteRgbPng(rgb, size, size, dir / name);
  if (!message.empty()) {
    std::fprintf(stderr, "make_icons: %s\n", message.c_str());
    return false;
  }
  return true;
}

// Each pixel of the result is the rounded mean of a factor x factor block of the square.
std::vector<uint8_t> Shrunk(const std::vector<uint8_t>& square, int size) {
  const int factor = kLargest / size;
  std::vector<uint8_t> rgb(size * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy) {
          for (int dx = 0; dx < factor; ++dx) {
            sum += square[((y * factor + dy) * kLargest + x * factor + dx) * 3 + channel];
          }
        }
        const int count = factor * factor;
        rgb[(y * size + x) * 3 + channel] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTDIR\n");
    return 2;
  }
  const auto fits = [](const Box& box, int side) {
    const bool fit = box.right >= box.left && box.right - box.left < side &&
                     box.bottom - box.top < side && box.right < olt::Framebuffer::kWidth;
    if (!fit) std::fprintf(stderr, "make_icons: the letters do not fit a %d-pixel square\n", side);
    return fit;
  };
  olt::Graphics g;
  const Box box = DrawLetters(g, kTextSize, kLargest, kLargest);
  if (!fits(box, kLargest)) return 1;
  const std::vector<uint8_t> square = CentredSquare(g.Frame(), box, kLargest);
  for (const int size : kSizes) {
    if (!WriteIcon(argv[1], size, Shrunk(square, size))) return 1;
  }
  for (const DrawnIcon& icon : kDrawnIcons) {
    olt::Graphics drawn;
    const Box letters = DrawLetters(drawn, icon.textSize, 0, 0);
    const int side = icon.size / icon.zoom;
    if (!fits(letters, side)) return 1;
    const std::vector<uint8_t> drawnSquare = CentredSquare(drawn.Frame(), letters, side);
    if (!WriteIcon(argv[1], icon.size, Enlarged(drawnSquare, side, icon.zoom), icon.name)) {
      return 1;
    }
  }
  return 0;
}
