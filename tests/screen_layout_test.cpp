#include "core/screen_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "entry/entry_texts.h"
#include "platform/draw/graphics.h"
#include "platform/draw/palette.h"
#include "support/run_script.h"

// The screens and the tests' expected frames both draw from the layout, so a wrong number there
// would move both together. Here every number is written out as the screens are drawn: the
// frame from (0, 0) to (639, 479), the message bar from (5, 5) to (638, 30) with its text at
// (10, 20), the entry line from (5, 60) to (638, 80), typing from console column 3, row 5 (pixel
// (16, 64)), a result from (150, 67); menu items at (200, 150 + 20k), the highlight box from
// x 180 to 320 (the main menu) or 420 (every other), 15 pixels above its selection line at
// y 160 + 20k.
namespace olt::testing {
namespace {

TEST(ScreenLayout, HoldsTheScreensCoordinates) {
  struct Case {
    const char* name;
    int value;
    int coordinate;
  };
  const Case cases[] = {
      {"kRight", layout::kRight, 639},
      {"kBottom", layout::kBottom, 479},
      {"kMessageBarLeft", layout::kMessageBarLeft, 5},
      {"kMessageBarTop", layout::kMessageBarTop, 5},
      {"kMessageBarRight", layout::kMessageBarRight, 638},
      {"kMessageBarBottom", layout::kMessageBarBottom, 30},
      {"kMessageX", layout::kMessageX, 10},
      {"kMessageY", layout::kMessageY, 20},
      {"kEntryLineLeft", layout::kEntryLineLeft, 5},
      {"kEntryLineTop", layout::kEntryLineTop, 60},
      {"kEntryLineRight", layout::kEntryLineRight, 638},
      {"kEntryLineBottom", layout::kEntryLineBottom, 80},
      {"kTypingColumn", layout::kTypingColumn, 3},
      {"kTypingRow", layout::kTypingRow, 5},
      {"kResultX", layout::kResultX, 150},
      {"kResultY", layout::kResultY, 67},
      {"kMenuItemX", layout::kMenuItemX, 200},
      {"kMenuFirstItemY", layout::kMenuFirstItemY, 150},
      {"kMenuItemSpacing", layout::kMenuItemSpacing, 20},
      {"kMenuFirstSelectionY", layout::kMenuFirstSelectionY, 160},
      {"kMenuBoxLeft", layout::kMenuBoxLeft, 180},
      {"kMenuBoxHeight", layout::kMenuBoxHeight, 15},
      {"kMainMenuBoxRight", layout::kMainMenuBoxRight, 320},
      {"kMenuBoxRight", layout::kMenuBoxRight, 420},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.coordinate) << c.name;
}

// Where each text the screen says begins: its first character cell's top left pixel.
struct TextAt {
  std::string text;
  int x, y;
  bool operator==(const TextAt&) const = default;
};
void PrintTo(const TextAt& at, std::ostream* out) {
  *out << "'" << at.text << "' at (" << at.x << ", " << at.y << ")";
}

std::vector<TextAt> TextsAt(const ScriptRun& run) {
  std::vector<TextAt> texts;
  for (const ScreenText& text : run.ctx->graphics.Texts().InReadingOrder()) {
    texts.push_back({text.Utf8(), text.box.left, text.box.top});
  }
  return texts;
}

void ExpectFrame(const ScriptRun& run, const Framebuffer& expected, std::string_view what) {
  ASSERT_EQ(run.status, ExitStatus::kScriptRanOut) << what;
  const std::string difference = DescribeDifference(run.Frame(), expected);
  EXPECT_TRUE(difference.empty()) << what << ": " << difference;
  if (!difference.empty()) SaveFrame(run.Frame(), what);
}

// A bar as the entry screens fill it: the dither pattern in black, which erases the strip.
void EraseStrip(Graphics& g, int left, int top, int right, int bottom) {
  g.SetFillPattern(kDitherPattern, kBlack);
  g.Bar(left, top, right, bottom);
}

// An octal entry that is rejected (a long one, so the entry line must erase its end), then a
// good one and its result, at the continuation question.
TEST(ScreenLayout, AnEntryScreenIsDrawnAtItsCoordinates) {
  const ScriptRun run = RunScript("{Enter}{Enter}{Enter}{Enter}1999{Enter}17{Enter}");
  const std::vector<TextAt> texts = {
      {"Press Esc to exit or any key to continue...", 10, 20}, {"17", 16, 64}, {"1111", 150, 67}};
  EXPECT_EQ(TextsAt(run), texts);

  Graphics g = FreshGraphics();
  g.Rectangle(0, 0, 639, 479);
  EraseStrip(g, 5, 5, 638, 30);
  g.OutTextXY(10, 20, kOctalEntryTexts.prompt.english);
  EraseStrip(g, 5, 60, 638, 80);
  for (int k = 0; k < 4; ++k) g.PaintConsoleCell(3 + k, 5, "1999"[k]);
  EraseStrip(g, 5, 5, 638, 30);
  g.OutTextXY(10, 20, kOctalEntryTexts.foreignDigit.english);
  EraseStrip(g, 5, 60, 638, 80);
  for (int k = 0; k < 2; ++k) g.PaintConsoleCell(3 + k, 5, "17"[k]);
  g.MoveTo(150, 67);
  g.OutText("1111");
  EraseStrip(g, 5, 5, 638, 30);
  g.OutTextXY(10, 20, kContinueText.english);
  ExpectFrame(run, g.Frame(), "octal 17 to binary after 1999");
}

// The longest text runs past the right edge: the bar that replaces it must erase it all, up to
// but not over the frame's right side.
TEST(ScreenLayout, TheMessageBarErasesUpToTheFrame) {
  const ScriptRun run = RunScript("{Left}{Enter}{Enter}{Enter}{Down}{Enter}G{Enter}1{Enter}");
  Graphics g = FreshGraphics();
  g.Rectangle(0, 0, 639, 479);
  EraseStrip(g, 5, 5, 638, 30);
  g.OutTextXY(10, 20, kContinueText.russian);
  EraseStrip(g, 5, 60, 638, 80);
  g.PaintConsoleCell(3, 5, '1');
  g.MoveTo(150, 67);
  g.OutText("1");
  // The rejection before it ran over the whole width; only the continuation question is left.
  const Framebuffer& frame = run.Frame();
  for (int y = 5; y <= 30; ++y) {
    EXPECT_EQ(frame.At(639, y), kWhite) << "the frame's right side at y " << y;
    EXPECT_EQ(frame.At(0, y), kWhite) << "the frame's left side at y " << y;
  }
  ExpectFrame(run, g.Frame(), "hexadecimal 1 to binary in Russian after G");
}

struct MenuCase {
  const char* keys;
  int boxRight;
  int selectionY;
  std::vector<std::string> items;
};

TEST(ScreenLayout, MenusAreDrawnAtTheirCoordinates) {
  const MenuCase cases[] = {
      {"{Enter}", 320, 160, {"TRANSLATION", "CALCULATION", "HELP", "ABOUT", "EXIT"}},
      {"{Enter}{Down}{Down}", 320, 200, {"TRANSLATION", "CALCULATION", "HELP", "ABOUT", "EXIT"}},
      {"{Enter}{Enter}{Up}",
       420,
       240,
       {"TRANSLATION TO BINARY SYS.", "TRANSLATION TO OCTAL SYS.", "TRANSLATION TO HEX. SYS.",
        "TRANSLATION TO DECIMAL SYS.", "RETURN"}},
  };
  for (const MenuCase& c : cases) {
    const ScriptRun run = RunScript(c.keys);
    std::vector<TextAt> expectedTexts;
    for (size_t k = 0; k < c.items.size(); ++k) {
      expectedTexts.push_back({c.items[k], 200, 150 + 20 * static_cast<int>(k)});
    }
    EXPECT_EQ(TextsAt(run), expectedTexts) << c.keys;

    Graphics g = FreshGraphics();
    g.Rectangle(0, 0, 639, 479);
    g.Rectangle(180, c.selectionY - 15, c.boxRight, c.selectionY);
    for (size_t k = 0; k < c.items.size(); ++k) {
      g.OutTextXY(200, 150 + 20 * static_cast<int>(k), c.items[k]);
    }
    ExpectFrame(run, g.Frame(), c.keys);
  }
}

}  // namespace
}  // namespace olt::testing
