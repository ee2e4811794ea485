// Build-time tool: draws olt's title letters, as the opening picture draws them, into every
// icon the program is seen by, from the one drawing (the letters' glyph bits):
//   make_icons OUTDIR WINDOW_ICON_CPP
// writes OUTDIR/NxN/apps/olt.png for every size below, OUTDIR/scalable/apps/olt.svg (the same
// bits as squares), OUTDIR/olt.ico (16 to 256, for olt.exe) and WINDOW_ICON_CPP, the table of
// 16 to 64 pixel icons that the X windows set as _NET_WM_ICON, and the web page's maskable icon
// OUTDIR/512x512/apps/olt-maskable.png. The letters lie on a black square with rounded corners,
// the opening picture's ground, so that they read on a light desktop as on a dark one.
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/draw/palette.h"
#include "platform/files/whole_file.h"

namespace {

constexpr int kTitleColour = olt::kYellow;
constexpr int kBackingColour = olt::kBlack;
// The backing square fills the icon; its corners are rounded with a fifth of its side, which
// leaves each corner pixel clear at every size.
constexpr double kCornerRadius = 1.0 / 5;
constexpr int kBackingSupersample = 4;
constexpr std::string_view kTitle = "OLT";

// Each icon is the drawing at a whole block size, centred in a square of size x supersample
// pixels, every supersample x supersample block of which gives one pixel its coverage; so the
// letters keep their edges, and take about nine tenths of the width.
struct IconPlan {
  int size;
  int block;
  int supersample;
};
constexpr std::array kIcons = {IconPlan{16, 5, 8},  IconPlan{24, 9, 10},  IconPlan{32, 5, 4},
                               IconPlan{48, 9, 5},  IconPlan{64, 5, 2},   IconPlan{128, 5, 1},
                               IconPlan{192, 7, 1}, IconPlan{256, 10, 1}, IconPlan{512, 20, 1}};
// At 288 of 512 pixels wide, the letters keep to the circle a maskable icon may be cut to.
constexpr IconPlan kMaskableIcon{512, 12, 1};
// The sizes Windows' shell asks an icon for; the window managers' table needs no more than 64.
constexpr std::array kIcoSizes = {16, 24, 32, 48, 64, 128, 256};
constexpr int kLargestWindowIcon = 64;
// The scalable icon is the 128-pixel one, square for square.
constexpr int kSvgSize = 128;
constexpr int kSvgBlock = 5;

// The letters as drawn at text size 1: one bool a pixel, and the box the painted ones take.
struct Drawing {
  int width = 0;
  int height = 0;
  std::vector<bool> bits;
  int left = 0, top = 0, right = -1, bottom = -1;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[y * width + x];
  }
};

Drawing DrawLetters() {
  olt::Graphics g;
  g.SetColor(kTitleColour);
  g.OutTextXY(0, 0, kTitle);
  Drawing d;
  d.width = static_cast<int>(kTitle.size()) * 8;
  d.height = 8;
  d.bits.resize(d.width * d.height);
  d.left = d.width;
  d.top = d.height;
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      if (g.Frame().At(x, y) == 0) continue;
      d.bits[y * d.width + x] = true;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

// Where the drawing's first pixel lies in a square of side pixels at a block size, so that
// its painted box is centred.
struct Offset {
  int x;
  int y;
};
Offset CentredAt(const Drawing& d, int block, int side) {
  return {(side - (d.left + d.right + 1) * block) / 2, (side - (d.top + d.bottom + 1) * block) / 2};
}

// Whether a point (in pixels from the top left) lies on the backing square of side pixels.
bool OnBacking(double x, double y, int side) {
  const double radius = side * kCornerRadius;
  const double nearestX = std::clamp(x, radius, side - radius);
  const double nearestY = std::clamp(y, radius, side - radius);
  return std::hypot(x - nearestX, y - nearestY) <= radius;
}

// How much of the pixel at x, y the backing square covers, from 0 to 1.
double BackingCoverage(int x, int y, int side) {
  int covered = 0;
  for (int sy = 0; sy < kBackingSupersample; ++sy) {
    for (int sx = 0; sx < kBackingSupersample; ++sx) {
      covered += OnBacking(x + (sx + 0.5) / kBackingSupersample,
                           y + (sy + 0.5) / kBackingSupersample, side);
    }
  }
  return static_cast<double>(covered) / (kBackingSupersample * kBackingSupersample);
}

// RGBA, row by row: the title colour where the letters are, over the backing square's colour,
// transparent around the square's rounded corners.
std::vector<uint8_t> Icon(const Drawing& d, const IconPlan& plan) {
  const int side = plan.size * plan.supersample;
  const Offset at = CentredAt(d, plan.block, side);
  const olt::Rgb colour = olt::RgbOf(kTitleColour);
  const olt::Rgb backing = olt::RgbOf(kBackingColour);
  const int samples = plan.supersample * plan.supersample;
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(plan.size) * plan.size * 4);
  for (int y = 0; y < plan.size; ++y) {
    for (int x = 0; x < plan.size; ++x) {
      int covered = 0;
      for (int sy = y * plan.supersample; sy < (y + 1) * plan.supersample; ++sy) {
        for (int sx = x * plan.supersample; sx < (x + 1) * plan.supersample; ++sx) {
          const int bx = sx - at.x;
          const int by = sy - at.y;
          if (bx >= 0 && by >= 0 && d.At(bx / plan.block, by / plan.block)) ++covered;
        }
      }
      // The letters over the square: both as coverages, the letters' in front.
      const double letters = static_cast<double>(covered) / samples;
      const double square = BackingCoverage(x, y, plan.size);
      const double alpha = letters + square * (1 - letters);
      auto mix = [&](uint8_t front, uint8_t back) {
        if (alpha <= 0) return front;
        return static_cast<uint8_t>(
            std::lround((front * letters + back * square * (1 - letters)) / alpha));
      };
      rgba.insert(rgba.end(),
                  {mix(colour.red, backing.red), mix(colour.green, backing.green),
                   mix(colour.blue, backing.blue), static_cast<uint8_t>(std::lround(alpha * 255))});
    }
  }
  return rgba;
}

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// An 8-bit RGBA PNG with no time or colour-space chunk, so that every build writes the same bytes.
std::vector<uint8_t> RgbaPng(const std::vector<uint8_t>& rgba, int size) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * size * 4));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const std::string message = bytes.empty() ? olt::CannotWrite(path, "the PNG encoder failed")
                                            : olt::WriteWholeFile(path, bytes);
  if (error || !message.empty()) {
    std::fprintf(stderr, "make_icons: %s\n",
                 error ? olt::CannotWrite(path, error.message()).c_str() : message.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The backing square, then one rectangle for each run of set bits in a row, each bit a block x
// block square.
std::string Svg(const Drawing& d) {
  const Offset at = CentredAt(d, kSvgBlock, kSvgSize);
  auto hex = [](int index) {
    const olt::Rgb colour = olt::RgbOf(index);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return std::string(text);
  };
  const std::string fill = hex(kTitleColour);
  const std::string size = std::to_string(kSvgSize);
  char radius[16];
  std::snprintf(radius, sizeof radius, "%g", kSvgSize * kCornerRadius);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      std::to_string(kSvgSize) + "\" height=\"" + std::to_string(kSvgSize) + "\" viewBox=\"0 0 " +
      std::to_string(kSvgSize) + " " + std::to_string(kSvgSize) +
      "\" shape-rendering=\"crispEdges\">\n" + "<title>OLT</title>\n" +
      "<rect id=\"backing\" width=\"" + size + "\" height=\"" + size + "\" rx=\"" + radius +
      "\" fill=\"" + hex(kBackingColour) + "\" shape-rendering=\"geometricPrecision\"/>\n" +
      "<g fill=\"" + fill + "\">\n";
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width;) {
      if (!d.At(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (d.At(end, y)) ++end;
      svg += "<rect x=\"" + std::to_string(at.x + x * kSvgBlock) + "\" y=\"" +
             std::to_string(at.y + y * kSvgBlock) + "\" width=\"" +
             std::to_string((end - x) * kSvgBlock) + "\" height=\"" + std::to_string(kSvgBlock) +
             "\"/>\n";
      x = end;
    }
  }
  return svg + "</g>\n</svg>\n";
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An .ico of PNG images (read by Windows since Vista): the header, one directory entry an
// image (a size of 256 is written as 0), then the images.
std::vector<uint8_t> Ico(const std::vector<std::pair<int, std::vector<uint8_t>>>& pngs) {
  std::vector<uint8_t> ico;
  PutLittleEndian(ico, 0, 2);
  PutLittleEndian(ico, 1, 2);
  PutLittleEndian(ico, static_cast<uint32_t>(pngs.size()), 2);
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pngs.size());
  for (const auto& [size, png] : pngs) {
    ico.push_back(static_cast<uint8_t>(size & 0xFF));
    ico.push_back(static_cast<uint8_t>(size & 0xFF));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    PutLittleEndian(ico, 1, 2);   // colour planes
    PutLittleEndian(ico, 32, 2);  // bits a pixel
    PutLittleEndian(ico, static_cast<uint32_t>(png.size()), 4);
    PutLittleEndian(ico, offset, 4);
    offset += static_cast<uint32_t>(png.size());
  }
  for (const auto& image : pngs) ico.insert(ico.end(), image.second.begin(), image.second.end());
  return ico;
}

// The _NET_WM_ICON table: for each icon its width, its height, then its pixels as ARGB.
std::string WindowIconSource(const std::vector<std::pair<int, std::vector<uint8_t>>>& icons) {
  std::string source =
      "// Generated by make_icons from the title letters: the _NET_WM_ICON table.\n"
      "#include \"backends/xlib/window_icon.h\"\n\nnamespace olt {\n\n"
      "namespace {\nconstexpr uint32_t kIcons[] = {\n";
  for (const auto& [size, rgba] : icons) {
    source += "    " + std::to_string(size) + ", " + std::to_string(size) + ",\n";
    for (size_t i = 0; i < rgba.size(); i += 4) {
      const uint32_t argb = uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 |
                            uint32_t{rgba[i + 1]} << 8 | rgba[i + 2];
      char word[16];
      std::snprintf(word, sizeof word, "0x%08X,", argb);
      source += (i / 4 % 8 == 0 ? "    " : " ") + std::string(word) + (i / 4 % 8 == 7 ? "\n" : "");
    }
  }
  return source +
         "};\n}  // namespace\n\n"
         "std::span<const uint32_t> WindowIconTable() { return kIcons; }\n\n}  // namespace olt\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR WINDOW_ICON_CPP\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const Drawing letters = DrawLetters();
  std::vector<std::pair<int, std::vector<uint8_t>>> icoImages;
  std::vector<std::pair<int, std::vector<uint8_t>>> windowIcons;
  for (const IconPlan& plan : kIcons) {
    const int width = (letters.right - letters.left + 1) * plan.block;
    if (width > plan.size * plan.supersample) {
      std::fprintf(stderr, "make_icons: the letters do not fit a %d-pixel square\n", plan.size);
      return 1;
    }
    const std::vector<uint8_t> rgba = Icon(letters, plan);
    const std::vector<uint8_t> png = RgbaPng(rgba, plan.size);
    const std::string side = std::to_string(plan.size);
    if (!Write(out / (side + "x" + side) / "apps" / "olt.png", png)) return 1;
    if (std::ranges::find(kIcoSizes, plan.size) != kIcoSizes.end())
      icoImages.emplace_back(plan.size, png);
    if (plan.size <= kLargestWindowIcon) windowIcons.emplace_back(plan.size, rgba);
  }
  // The page's maskable icon: opaque black, its letters inside the middle circle of four fifths
  // of its side, which a launcher may cut the icon to.
  std::vector<uint8_t> maskable = Icon(letters, kMaskableIcon);
  for (size_t i = 0; i < maskable.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c)
      maskable[i + c] = static_cast<uint8_t>(maskable[i + c] * maskable[i + 3] / 255);
    maskable[i + 3] = 255;
  }
  const bool written =
      Write(out / "scalable" / "apps" / "olt.svg", Bytes(Svg(letters))) &&
      Write(out / "512x512" / "apps" / "olt-maskable.png", RgbaPng(maskable, kMaskableIcon.size)) &&
      Write(out / "olt.ico", Ico(icoImages)) &&
      Write(argv[2], Bytes(WindowIconSource(windowIcons)));
  return written ? 0 : 1;
}
