/*
 * Draws bars, lines, text and console cells on a Graphics object and compares its frame with a
 * rule for each pixel, an exact count of a colour, or a second frame drawn another way. The tests
 * build their own objects, so no colour, fill or position carries over from one test to the next.
 * The long blanking test instead keeps one object through a chain of steps and also reads the tile
 * versions that tell a later comparison where to look.
 */
#include "platform/draw/graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/fonts.h"
#include "platform/rect.h"

namespace olt {
namespace {

// Counts pixels of a colour inside a rectangle (both corners included).
int CountColor(const Framebuffer& f, int color, int x1 = 0, int y1 = 0, int x2 = 639,
               int y2 = 479) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += f.At(x, y) == color;
  }
  return count;
}

constexpr FillPattern kSolid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(Bar, DitherWithColourZeroPaintsSolidBlack) {
  Graphics g;
  g.SetFillPattern(kSolid, 15);
  g.Bar(0, 0, 639, 479);
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(5, 5, 634, 30);
  // The area is 630 columns (5 to 634) by 26 rows (5 to 30). The bar lies on white, so a fill that
  // skipped the clear bits of its pattern would leave white pixels in it.
  EXPECT_EQ(CountColor(g.Frame(), 0, 5, 5, 634, 30), 630 * 26);
  EXPECT_EQ(CountColor(g.Frame(), 15), 640 * 480 - 630 * 26);
}

TEST(Bar, DitherPaintsACheckerboardOfItsColourAndBlack) {
  Graphics g;
  g.SetFillPattern(kDitherPattern, 9);
  // The bar starts at odd column 3, so the result shows that the pattern is fixed to the screen
  // and not to the bar's corner: 3,2 is black and 4,2 is colour 9. Half of its 10 by 8 pixels are
  // painted, the 40 counted below.
  g.Bar(3, 2, 12, 9);
  for (int y = 2; y <= 9; ++y) {
    for (int x = 3; x <= 12; ++x) {
      // Pattern byte AA on even rows sets even columns (bit 7 is column 0).
      const int expected = (x + y) % 2 == 0 ? 9 : 0;
      EXPECT_EQ(g.Frame().At(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(CountColor(g.Frame(), 9), 40);
}

TEST(Bar, CornersInAnyOrderFillTheSameRectangle) {
  Graphics reference;
  reference.SetFillPattern(kSolid, 12);
  reference.Bar(20, 83, 170, 116);
  for (auto [x1, y1, x2, y2] :
       {std::array{20, 116, 170, 83}, std::array{170, 83, 20, 116}, std::array{170, 116, 20, 83}}) {
    Graphics g;
    g.SetFillPattern(kSolid, 12);
    g.Bar(x1, y1, x2, y2);
    EXPECT_EQ(g.Frame(), reference.Frame()) << x1 << "," << y1 << "," << x2 << "," << y2;
  }
  // Equal frames could all be empty; the area of 151 by 34 pixels rules that out.
  EXPECT_EQ(CountColor(reference.Frame(), 12), 151 * 34);
}

TEST(Bar, PatternRuleHoldsAtEveryPixelWhateverTheAlignment) {
  constexpr FillPattern kStripes = {0xF0, 0x0F, 0xCC, 0x33, 0x81, 0x7E, 0x00, 0xFF};
  struct Box {
    int x1, y1, x2, y2;
  };
  // The boxes vary how the edges fall on the 8-pixel pattern cells: full width, starting and
  // ending inside a cell, exactly one cell, a single column, and one running past the right edge.
  for (const Box b : {Box{0, 0, 639, 7}, Box{3, 20, 636, 28}, Box{8, 40, 15, 47}, Box{9, 60, 9, 70},
                      Box{1, 80, 22, 88}, Box{630, 100, 700, 108}}) {
    Graphics g;
    g.SetFillPattern(kStripes, 13);
    g.Bar(b.x1, b.y1, b.x2, b.y2);
    for (int y = 0; y < Framebuffer::kHeight; ++y) {
      for (int x = 0; x < Framebuffer::kWidth; ++x) {
        const bool inside = x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
        // Row y % 8 picks the byte and bit 7 - x % 8 the pixel. In the one-column box, 9,61 takes
        // byte 5 (0x7E), whose bit 6 is set, so it is painted; 9,60 takes byte 4 (0x81), whose bit
        // 6 is clear.
        const bool set = (kStripes[y % 8] >> (7 - x % 8)) & 1;
        ASSERT_EQ(g.Frame().At(x, y), inside && set ? 13 : 0)
            << x << "," << y << " in " << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
      }
    }
  }
}

TEST(Line, IncludesBothEndPointsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  // The expected count is the larger of the two distances plus one: from 220,150 to 370,50 that is
  // 150 across against 100 up, so 151. The last case is a line of no length, which still paints
  // its one point.
  for (const Case c : {Case{10, 10, 20, 10, 11}, Case{20, 10, 10, 10, 11}, Case{5, 5, 5, 0, 6},
                       Case{0, 0, 7, 3, 8}, Case{7, 3, 0, 0, 8}, Case{220, 150, 370, 50, 151},
                       Case{295, 350, 195, 250, 101}, Case{3, 3, 3, 3, 1}}) {
    Graphics g;
    g.SetColor(14);
    g.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(g.Frame().At(c.x1, c.y1), 14);
    EXPECT_EQ(g.Frame().At(c.x2, c.y2), 14);
    // One pixel per step along the longer axis: no gaps, no doubled pixels.
    EXPECT_EQ(CountColor(g.Frame(), 14), c.pixels);
  }
}

TEST(Rectangle, IsTheOutlineBetweenCornersGivenInAnyOrder) {
  Graphics a;
  a.Rectangle(180, 145, 320, 160);
  Graphics b;
  b.Rectangle(180, 160, 320, 145);
  EXPECT_EQ(a.Frame(), b.Frame());
  // Two full rows of 141 pixels and two sides of 14, the height of 16 less the corner rows already
  // counted. Colour 15 is the drawing colour a new Graphics starts with.
  EXPECT_EQ(CountColor(a.Frame(), 15), 2 * 141 + 2 * 14);
  EXPECT_EQ(a.Frame().At(180, 150), 15);
  EXPECT_EQ(a.Frame().At(181, 150), 0);
}

TEST(PutPixel, PaintsOnePixelAndKeepsTheDrawingColour) {
  Graphics g;
  g.SetColor(3);
  g.PutPixel(200, 100, 14);
  EXPECT_EQ(g.Frame().At(200, 100), 14);
  EXPECT_EQ(CountColor(g.Frame(), 14), 1);
  EXPECT_EQ(g.GetColor(), 3);
}

TEST(Text, PaintsOnlyGlyphPixelsAsBlocksOfItsSize) {
  const uint8_t glyph = 'A';
  for (const int size : {1, 2, 3, 6}) {
    Graphics g;
    g.SetFillPattern(kSolid, 5);
    // A background that is neither black nor the text colour shows whether the text leaves the
    // pixels between its strokes alone.
    g.Bar(0, 0, 639, 479);
    g.SetColor(14);
    g.SetTextStyle(0, 0, size);
    g.OutTextXY(100, 50, "A");
    const auto& bits = kFont8x8[glyph];
    for (int y = 0; y < 8 * size; ++y) {
      for (int x = 0; x < 8 * size; ++x) {
        // A glyph pixel becomes a block of size by size: at size 3, pixel 7,4 of the cell comes
        // from glyph column 2, row 1.
        const bool set = (bits[y / size] >> (7 - x / size)) & 1;
        ASSERT_EQ(g.Frame().At(100 + x, 50 + y), set ? 14 : 5) << "size " << size;
      }
    }
    // Nothing outside the character cell.
    EXPECT_EQ(CountColor(g.Frame(), 5), 640 * 480 - CountColor(g.Frame(), 14));
    EXPECT_EQ(CountColor(g.Frame(), 14, 100, 50, 100 + 8 * size - 1, 50 + 8 * size - 1),
              CountColor(g.Frame(), 14));
  }
}

TEST(Text, OutTextAdvancesEightPixelsTimesSizeACharacter) {
  for (const int size : {1, 2, 3, 6}) {
    Graphics pieces;
    pieces.SetTextStyle(0, 0, size);
    pieces.MoveTo(150, 67);
    pieces.OutText("10");
    // Continues where the first piece ended, because OutText moves the position: at size 3, x goes
    // from 150 to 198 and then to 222.
    pieces.OutText("1");
    EXPECT_EQ(pieces.GetX(), 150 + 3 * 8 * size);
    EXPECT_EQ(pieces.GetY(), 67);
    Graphics whole;
    whole.SetTextStyle(0, 0, size);
    whole.OutTextXY(150, 67, "101");
    EXPECT_EQ(whole.GetX(), 0) << "OutTextXY keeps the current position";
    EXPECT_EQ(pieces.Frame(), whole.Frame()) << "size " << size;
  }
}

TEST(Clipping, DrawingPastEveryEdgeKeepsTheVisiblePart) {
  Graphics g;
  g.SetFillPattern(kSolid, 2);
  g.Bar(-10, -10, 4, 4);      // top-left corner
  g.Bar(635, 475, 700, 900);  // bottom-right corner
  g.SetColor(12);
  g.Line(-50, 240, 50, 240);   // left edge
  g.Line(600, 100, 700, 100);  // right edge
  g.Line(320, -20, 320, 5);    // top edge
  g.Line(10, 470, 10, 520);    // bottom edge
  // Counted linearly, column 640 of row 0 is column 0 of row 1, which the first bar painted in
  // colour 2; a write that wrapped would lower the count checked below.
  g.PutPixel(640, 0, 12);
  g.PutPixel(-1, -1, 12);
  g.SetTextStyle(0, 0, 2);
  g.OutTextXY(632, 300, "WW");  // half a character fits
  const Framebuffer& f = g.Frame();
  EXPECT_EQ(CountColor(f, 2), 5 * 5 + 5 * 5);
  EXPECT_EQ(f.At(0, 0), 2);
  EXPECT_EQ(f.At(639, 479), 2);
  EXPECT_EQ(CountColor(f, 12, 0, 240, 50, 240), 51);
  EXPECT_EQ(CountColor(f, 12, 600, 100, 639, 100), 40);
  EXPECT_EQ(CountColor(f, 12, 320, 0, 320, 5), 6);
  EXPECT_EQ(CountColor(f, 12, 10, 470, 10, 479), 10);
  EXPECT_GT(CountColor(f, 12, 632, 300, 639, 315), 0);
}

TEST(Clipping, ShapesWhollyOffTheScreenDrawNothing) {
  // Off every side, and straddling a corner only outside it: nothing of them is visible.
  const std::array<std::array<int, 4>, 6> boxes = {{
      {700, 10, 710, 20},
      {-20, 10, -5, 20},
      {10, -30, 20, -1},
      {10, 480, 20, 600},
      {-100, -100, -1, 900},
      {640, -5, 2000, 485},
  }};
  for (const auto& [x1, y1, x2, y2] : boxes) {
    Graphics g;
    g.SetFillPattern(kSolid, 2);
    g.Bar(x1, y1, x2, y2);
    g.SetColor(12);
    g.Line(x1, y1, x2, y1);
    g.Line(x1, y1, x1, y2);
    g.Rectangle(x1, y1, x2, y2);
    EXPECT_EQ(CountColor(g.Frame(), 0), 640 * 480) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(Rect, IntersectionIsTheCommonPartOrEmpty) {
  struct Case {
    Rect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 9, 9}, {5, 5, 20, 20}, {5, 5, 9, 9}},
      {{0, 0, 9, 9}, {10, 0, 20, 9}, {}},              // touching edges share no pixel
      {{0, 0, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}},      // one shared pixel
      {{700, 10, 710, 20}, kScreenRect, {}},           // right of the screen
      {{-20, 10, -5, 20}, kScreenRect, {}},            // left of it
      {{-5, -5, 700, 500}, kScreenRect, kScreenRect},  // around it
  };
  for (const Case& c : cases) {
    const Rect both = c.a.Intersected(c.b);
    // An empty result has to equal Rect{} itself, not merely have crossed edges such as left 700
    // and right 639.
    EXPECT_EQ(both, c.expected) << c.a.left << "," << c.a.top << " with " << c.b.left;
    EXPECT_EQ(both.IsEmpty(), c.expected.IsEmpty());
    EXPECT_EQ(c.b.Intersected(c.a), both) << "the order of the two does not matter";
  }
  EXPECT_EQ(Rect::Spanning(9, 8, 1, 2), (Rect{1, 2, 9, 8}));
  EXPECT_EQ((Rect{}).United({3, 4, 5, 6}), (Rect{3, 4, 5, 6}));
  EXPECT_EQ((Rect{0, 0, 1, 1}).United({5, 5, 6, 6}), (Rect{0, 0, 6, 6}));
}

TEST(Text, CharactersInTheLastColumnsAndRowsStayInTheirCell) {
  for (const int size : {1, 2, 3}) {
    Graphics g;
    g.SetColor(14);
    g.SetTextStyle(0, 0, size);
    const int cell = 8 * size;
    // A full block glyph (219) in the bottom-right cell, and one at the right edge above it.
    g.OutTextXY(640 - cell, 480 - cell, "\xDB");
    g.OutTextXY(640 - cell, 100, "\xDB");
    // Half a block past the right edge: the visible half only, nothing wrapped to column 0.
    g.OutTextXY(640 - cell / 2, 200, "\xDB");
    const Framebuffer& f = g.Frame();
    const int inkPerCell = CountColor(f, 14, 640 - cell, 480 - cell, 639, 479);
    EXPECT_GT(inkPerCell, 0) << "size " << size;
    EXPECT_EQ(CountColor(f, 14, 640 - cell, 100, 639, 100 + cell - 1), inkPerCell);
    const int halfInk = CountColor(f, 14, 640 - cell / 2, 200, 639, 200 + cell - 1);
    // Half the cell is four glyph columns at every size, and the full block has the same ink in
    // both halves.
    EXPECT_EQ(halfInk, inkPerCell / 2);
    EXPECT_EQ(CountColor(f, 14), 2 * inkPerCell + halfInk) << "ink outside, size " << size;
  }
}

TEST(InitGraph, StartsOverFromABlackScreenAndTheFirstSettings) {
  Graphics fresh;
  Graphics g;
  g.SetColor(4);
  g.SetFillPattern(kDitherPattern, 9);
  g.SetTextStyle(0, 0, 3);
  g.Bar(0, 0, 100, 100);
  g.MoveTo(40, 50);
  int16_t driver = 0, mode = 0;
  g.InitGraph(driver, mode);
  EXPECT_EQ(g.GraphResult(), Graphics::kGrOk);
  EXPECT_EQ(g.Frame(), fresh.Frame());
  EXPECT_EQ(g.GetColor(), 15);
  EXPECT_EQ(g.TextSize(), 1);
  EXPECT_EQ(g.GetX(), 0);
  EXPECT_EQ(g.GetY(), 0);
  // The fill is solid colour 15 again.
  g.Bar(0, 0, 7, 7);
  // All 64 pixels of the 8 by 8 bar are colour 15; the dither set earlier would have painted half
  // of them, in colour 9.
  EXPECT_EQ(CountColor(g.Frame(), 15), 64);
}

TEST(ClearViewPort, BlacksTheScreenAndHomesThePositionButKeepsTheSettings) {
  Graphics g;
  g.SetColor(9);
  g.SetFillPattern(kDitherPattern, 0);
  g.MoveTo(150, 67);
  g.OutText("X");
  g.ClearViewPort();
  EXPECT_EQ(CountColor(g.Frame(), 0), 640 * 480);
  EXPECT_EQ(g.GetX(), 0);
  EXPECT_EQ(g.GetY(), 0);
  EXPECT_EQ(g.GetColor(), 9);
}

// Whatever was drawn before, a blanking leaves the frame a fresh one would show, and every tile
// whose pixels an operation changed is marked as drawn on by it (a present compares only those).
TEST(ClearViewPort, LeavesNoPixelBehindAndMarksEveryTileItChanges) {
  using Step = void (*)(Graphics&);
  const std::vector<std::pair<const char*, Step>> steps = {
      {"frame", [](Graphics& g) { g.Rectangle(0, 0, 639, 479); }},
      {"text past the right edge", [](Graphics& g) { g.OutTextXY(600, 100, "EDGE TEXT"); }},
      {"big text past the left edge",
       [](Graphics& g) {
         g.SetTextStyle(0, 0, 10);
         g.OutTextXY(-50, 300, "W");
         // One Graphics goes through all the steps, so a size left at 10 would change the text
         // steps that follow.
         g.SetTextStyle(0, 0, 1);
       }},
      {"diagonal", [](Graphics& g) { g.Line(3, 470, 630, 5); }},
      {"dithered bar at the seam of the words",
       [](Graphics& g) {
         g.SetFillPattern(kDitherPattern, 12);
         g.Bar(500, 200, 530, 260);
       }},
      {"wide bar",
       [](Graphics& g) {
         g.SetFillPattern(kSolid, 3);
         g.Bar(0, 40, 639, 90);
       }},
      {"console cells",
       [](Graphics& g) {
         g.PaintConsoleCell(1, 1, 'A');
         g.PaintConsoleCell(80, 30, 0xDB);
       }},
      {"pixels in the corners",
       [](Graphics& g) {
         g.PutPixel(0, 479, 14);
         g.PutPixel(639, 0, 14);
       }},
      {"blank", [](Graphics& g) { g.ClearViewPort(); }},
  };
  Graphics g;
  int16_t driver = 0, mode = 0;
  g.InitGraph(driver, mode);
  const auto before = std::make_unique<Framebuffer>();
  // Every step after every other, blankings among them, so that each blanking follows a
  // different mix of drawings.
  for (size_t first = 0; first < steps.size(); ++first) {
    // The walk starts at first and moves on by first + 1, wrapping round the nine steps, 18 steps
    // in all. With first = 1 it goes 1, 3, 5, 7, 0, 2, 4, 6, 8 and round again; with first = 2 it
    // meets only 2, 5 and 8. Adding or removing a step changes these orders.
    for (size_t k = 0; k < steps.size() * 2; ++k) {
      const auto& [name, step] = steps[(first + k * (first + 1)) % steps.size()];
      *before = g.Frame();
      step(g);
      const Framebuffer& after = g.Frame();
      for (int y = 0; y < Framebuffer::kHeight; ++y) {
        for (int x = 0; x < Framebuffer::kWidth; ++x) {
          if (before->At(x, y) == after.At(x, y)) continue;
          // Tiles are 8 by 8 pixels, numbered along the rows: pixel 630,5 is in tile row 0, column
          // 78. A changed pixel needs its tile's version above that of the frame before the step,
          // or a comparison with that frame would pass the tile over.
          const int tile = (y / 8) * Framebuffer::kTileColumns + x / 8;
          ASSERT_GT(after.tileVersion[tile], before->version) << name << " at " << x << "," << y;
        }
      }
      // The blanking is recognised by its function pointer, so it has to stay the last entry in
      // steps.
      if (step == steps.back().second) {
        ASSERT_EQ(CountColor(after, 0), 640 * 480) << "after " << first << "," << k;
      }
    }
  }
}

TEST(Fonts, CarryTheCyrillicGlyphsOfCodePage866) {
  auto blank = [](const auto& glyph) {
    for (const uint8_t row : glyph) {
      if (row != 0) return false;
    }
    return true;
  };
  // In code page 866 the capitals and the small letters а to п fill 0x80 to 0xAF, and р to я
  // follow at 0xE0 to 0xEF; line-drawing characters lie between.
  for (int code = 0x80; code <= 0xAF; ++code) {
    EXPECT_FALSE(blank(kFont8x8[code])) << code;
    EXPECT_FALSE(blank(kConsoleFont8x16[code])) << code;
  }
  for (int code = 0xE0; code <= 0xEF; ++code) EXPECT_FALSE(blank(kFont8x8[code])) << code;
  EXPECT_TRUE(blank(kFont8x8[' ']));
  EXPECT_NE(kFont8x8[0x9F], kFont8x8['R']);  // Я is no R
}

TEST(ConsoleCell, PaintsTheWholeCellGreyOnBlack) {
  Graphics g;
  g.SetFillPattern(kSolid, 15);
  g.Bar(0, 0, 639, 479);
  // Cells count from 1 and are 8 by 16 pixels: column 3 starts at x = (3 - 1) * 8 = 16 and row 5
  // at y = (5 - 1) * 16 = 64.
  g.PaintConsoleCell(3, 5, '7');
  const auto& bits = kConsoleFont8x16['7'];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(g.Frame().At(16 + x, 64 + y), (bits[y] >> (7 - x)) & 1 ? 7 : 0);
    }
  }
  EXPECT_EQ(g.Frame().At(15, 64), 15);
  EXPECT_EQ(g.Frame().At(24, 64), 15);
}

}  // namespace
}  // namespace olt
