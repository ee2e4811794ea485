#include "backends/window/frame_scaling.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/graphics.h"
#include "platform/draw/palette.h"

namespace olt {
namespace {

TEST(WindowScale, LargestWholeScaleThatFits) {
  struct Case {
    int width, height, scale;
  };
  const std::vector<Case> cases = {
      {640, 480, 1},   {1279, 959, 1},  {1280, 960, 2}, {1920, 1080, 2},
      {1920, 1440, 3}, {3840, 2160, 4}, {2560, 480, 1}, {320, 240, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LargestScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
  const Placement centred = FitPicture(1000, 700);
  EXPECT_EQ(centred.scale, 1);
  EXPECT_EQ(centred.x, 180);
  EXPECT_EQ(centred.y, 110);
}

// A frame with a distinct colour in each corner pixel and a diagonal, to catch an off-by-one in
// the scaling or the centring.
Framebuffer MarkedFrame() {
  Framebuffer frame;
  for (int i = 0; i < Framebuffer::kHeight; ++i) frame.pixels[i * Framebuffer::kWidth + i] = 7;
  frame.pixels[0] = 1;
  frame.pixels[Framebuffer::kWidth - 1] = 2;
  frame.pixels[(Framebuffer::kHeight - 1) * Framebuffer::kWidth] = 3;
  frame.pixels[Framebuffer::kHeight * Framebuffer::kWidth - 1] = 4;
  return frame;
}

constexpr uint32_t kBlack = 0xFF000000;  // distinct from palette colour 0 in these checks
constexpr uint32_t kGuard = 0xDEADBEEF;

TEST(WindowScale, PaintsEachPixelAsAScaleBySquareCentredOnBlack) {
  const Framebuffer frame = MarkedFrame();
  for (const auto& [width, height] :
       {std::pair{640, 480}, {700, 500}, {1280, 960}, {1400, 1100}, {2000, 1500}}) {
    const Placement p = FitPicture(width, height);
    const int pitch = width + 3;  // rows padded, as surfaces may be
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * height, kGuard);
    PaintScaled(frame, kPalette, kBlack, p, pixels.data(), pitch, width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int px = x - p.x, py = y - p.y;
        const bool inside = px >= 0 && py >= 0 && px < 640 * p.scale && py < 480 * p.scale;
        const uint32_t expected = inside ? kPalette[frame.At(px / p.scale, py / p.scale)] : kBlack;
        ASSERT_EQ(pixels[static_cast<size_t>(y) * pitch + x], expected)
            << "at " << x << "," << y << " in " << width << "x" << height;
      }
      for (int x = width; x < pitch; ++x) {
        ASSERT_EQ(pixels[static_cast<size_t>(y) * pitch + x], kGuard) << "padding written";
      }
    }
  }
}

TEST(WindowScale, ClipsWhenTheAreaIsSmallerThanThePicture) {
  const Framebuffer frame = MarkedFrame();
  const int width = 600, height = 400;
  const Placement p = FitPicture(width, height);
  ASSERT_EQ(p.x, -20);
  ASSERT_EQ(p.y, -40);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kGuard);
  PaintScaled(frame, kPalette, kBlack, p, pixels.data(), width, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ASSERT_EQ(pixels[static_cast<size_t>(y) * width + x], kPalette[frame.At(x + 20, y + 40)])
          << "at " << x << "," << y;
    }
  }
}

TEST(WindowScale, ChangedRegionBoundsEveryDifferingPixel) {
  const Framebuffer before = MarkedFrame();
  EXPECT_TRUE(ChangedRegion(before, before).IsEmpty());
  struct Case {
    std::vector<std::pair<int, int>> changed;  // pixels given a new colour
    Rect expected;
  };
  for (const Case& c :
       {Case{{{5, 9}}, {5, 9, 5, 9}}, Case{{{300, 40}, {20, 200}, {639, 120}}, {20, 40, 639, 200}},
        Case{{{0, 0}, {639, 479}}, {0, 0, 639, 479}}}) {
    Framebuffer after = before;
    for (const auto& [x, y] : c.changed) after.pixels[y * Framebuffer::kWidth + x] ^= 8;
    EXPECT_EQ(ChangedRegion(before, after), c.expected);
  }
}

// A later frame is compared only in the tiles drawn on since: every drawing operation must
// mark the tiles it paints, or a change there would never reach the window.
TEST(WindowScale, ChangedRegionOfALaterVersionFindsWhatEveryOperationDrew) {
  struct Case {
    const char* name;
    void (*draw)(Graphics&);
  };
  const std::vector<Case> cases = {
      {"bar", [](Graphics& g) { g.Bar(10, 100, 50, 120); }},
      {"bar reaching off the screen", [](Graphics& g) { g.Bar(600, 470, 700, 500); }},
      {"row", [](Graphics& g) { g.Line(5, 300, 400, 300); }},
      {"column", [](Graphics& g) { g.Line(320, 10, 320, 470); }},
      {"slanted line upwards", [](Graphics& g) { g.Line(0, 479, 639, 0); }},
      {"pixel", [](Graphics& g) { g.PutPixel(639, 479, 14); }},
      {"text at size 3",
       [](Graphics& g) {
         g.SetTextStyle(0, 0, 3);
         g.OutTextXY(100, 203, "AB");
       }},
      {"text running off the screen", [](Graphics& g) { g.OutTextXY(-4, 476, "WW"); }},
      {"console cell", [](Graphics& g) { g.PaintConsoleCell(80, 30, 'Z'); }},
      {"cleared screen", [](Graphics& g) { g.ClearViewPort(); }},
      {"graphics opened again",
       [](Graphics& g) {
         int16_t driver = 0, mode = 0;
         g.InitGraph(driver, mode);
       }},
  };
  for (const Case& c : cases) {
    Graphics g;
    g.SetFillPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 12);
    g.SetColor(11);
    g.Bar(0, 0, 639, 5);  // something on the screen for the clearing to take away
    const Framebuffer before = g.Frame();
    c.draw(g);
    Framebuffer unmarked = g.Frame();
    unmarked.version = before.version;  // not later: every pixel compared
    const Rect expected = ChangedRegion(before, unmarked);
    ASSERT_FALSE(expected.IsEmpty()) << c.name;
    EXPECT_EQ(ChangedRegion(before, g.Frame()), expected) << c.name;
  }
}

// A backend keeps what it shows by copying only the changed region of each new frame.
TEST(WindowScale, CopyingTheChangedRegionMakesTheFramesEqual) {
  const Framebuffer before = MarkedFrame();
  Framebuffer after = before;
  for (int x = 200; x < 260; ++x) after.pixels[150 * Framebuffer::kWidth + x] = 9;
  after.pixels[479 * Framebuffer::kWidth + 639] ^= 8;
  Framebuffer shown = before;
  CopyRegion(after, ChangedRegion(before, after), shown);
  EXPECT_TRUE(shown == after);

  // Nothing outside the region is copied, and a region reaching past the frame is clipped.
  Framebuffer cleared{};
  CopyRegion(after, {630, 470, 700, 500}, cleared);
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      const bool inside = x >= 630 && y >= 470;
      ASSERT_EQ(cleared.At(x, y), inside ? after.At(x, y) : 0) << x << "," << y;
    }
  }
}

// What a partial repaint leaves must be what a whole painting of the new frame gives.
TEST(WindowScale, RepaintingTheChangedRegionEqualsPaintingTheWholeFrame) {
  const Framebuffer before = MarkedFrame();
  Framebuffer after = before;
  for (int y = 100; y < 140; ++y) {
    for (int x = 630; x < 640; ++x) after.pixels[y * Framebuffer::kWidth + x] = 12;
  }
  after.pixels[300 * Framebuffer::kWidth + 2] = 14;
  const Rect changed = ChangedRegion(before, after);
  for (const auto& [width, height] : {std::pair{640, 480}, {1400, 1100}, {600, 400}}) {
    const Placement p = FitPicture(width, height);
    std::vector<uint32_t> partial(static_cast<size_t>(width) * height);
    std::vector<uint32_t> whole(partial.size());
    PaintScaled(before, kPalette, kBlack, p, partial.data(), width, width, height);
    PaintChangedPixels(before, after, kPalette, p, changed, partial.data(), width, width, height);
    PaintScaled(after, kPalette, kBlack, p, whole.data(), width, width, height);
    EXPECT_EQ(partial, whole) << width << "x" << height;
    const Rect covered = WindowRegion(changed, p, width, height);
    EXPECT_EQ(covered.left, std::max(0, p.x + changed.left * p.scale));
    EXPECT_EQ(covered.right, std::min(width - 1, p.x + (changed.right + 1) * p.scale - 1));
  }
  // A change wholly outside the visible part of a clipped picture covers nothing.
  EXPECT_TRUE(WindowRegion({0, 0, 5, 5}, FitPicture(600, 400), 600, 400).IsEmpty());
}

}  // namespace
}  // namespace olt
