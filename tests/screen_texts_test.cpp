#include "platform/draw/screen_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/lang_text.h"
#include "core/screen_layout.h"
#include "entry/entry_texts.h"
#include "platform/draw/cp866.h"
#include "platform/draw/fonts.h"
#include "platform/draw/graphics.h"
#include "support/run_script.h"
#include "support/text_mismatch.h"

namespace olt::testing {
namespace {

std::string Lines(const Graphics& g) { return ScreenTextLines(g.Texts()); }

// --- What the drawing calls leave as text ---------------------------------------------------

TEST(ScreenTexts, BarsAndClearsTakeAwayWhatTheyCover) {
  Graphics g;
  g.OutTextXY(10, 20, "MESSAGE");
  g.OutTextXY(150, 67, "RESULT");
  EXPECT_EQ(Lines(g), "MESSAGE\nRESULT\n");
  // A bar that only touches the text's last pixel row still breaks it.
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(0, 27, 639, 40);
  EXPECT_EQ(Lines(g), "RESULT\n");
  g.OutTextXY(10, 20, "NEXT");
  g.ClearViewPort();
  EXPECT_EQ(Lines(g), "");
}

TEST(ScreenTexts, PiecesDrawnEndToEndReadAsOneText) {
  Graphics g;
  g.MoveTo(150, 67);
  for (const char* digit : {"-", "1", "A", "0"}) g.OutText(digit);
  g.OutTextXY(182, 67, "F");
  EXPECT_EQ(Lines(g), "-1A0F\n");
  // Another colour, size or row, or a gap, begins a text of its own.
  g.SetColor(14);
  g.OutTextXY(190, 67, "Y");
  g.SetColor(15);
  g.OutTextXY(206, 67, "G");
  g.OutTextXY(214, 68, "R");
  g.SetTextStyle(0, 0, 2);
  g.OutTextXY(222, 67, "S");
  EXPECT_EQ(Lines(g), "-1A0F\nY\nG\nS\nR\n");
}

TEST(ScreenTexts, TextPaintedOverTextReplacesIt) {
  Graphics g;
  g.OutTextXY(100, 100, "OLD TEXT");
  g.OutTextXY(132, 100, "NEW");
  EXPECT_EQ(Lines(g), "NEW\n");
  // A blank paints nothing: what lies under a text's blank cells stays, what lies under its
  // letters goes.
  g.OutTextXY(300, 300, "HEAD");
  g.OutTextXY(316, 300, "   LINE");
  g.OutTextXY(368, 320, "OR");
  g.OutTextXY(352, 320, "A     B");
  g.OutTextXY(400, 340, "UNDER");
  g.OutTextXY(384, 340, "  X");
  EXPECT_EQ(Lines(g), "NEW\nHEAD\n   LINE\nA     B\nOR\n  X\n");
  Graphics fresh;
  // A console cell paints its background as well, so it breaks what lies under it.
  fresh.OutTextXY(16, 200, "UNDER");
  fresh.PaintConsoleCell(4, 13, 'x');
  EXPECT_EQ(Lines(fresh), "x\n");
}

TEST(ScreenTexts, AnIdenticalRedrawIsNotNewButARedrawAfterACoverIs) {
  Graphics g;
  g.OutTextXY(200, 150, "ITEM");
  const uint64_t first = g.Texts().InReadingOrder().at(0).serial;
  g.OutTextXY(200, 150, "ITEM");
  EXPECT_EQ(g.Texts().InReadingOrder().at(0).serial, first);
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(190, 145, 400, 160);
  g.OutTextXY(200, 150, "ITEM");
  EXPECT_NE(g.Texts().InReadingOrder().at(0).serial, first);
}

TEST(ScreenTexts, NothingIsKeptOfTextWhollyOffTheScreen) {
  Graphics g;
  g.OutTextXY(640, 10, "RIGHT");
  g.OutTextXY(-48, 10, "LEFT");
  g.OutTextXY(10, 480, "BELOW");
  g.OutTextXY(10, 10, "");
  EXPECT_EQ(Lines(g), "");
  g.OutTextXY(636, 10, "EDGE");
  EXPECT_EQ(Lines(g), "EDGE\n");
}

// The typed line, as the line editor echoes and rubs out characters.
TEST(ScreenTexts, TheTypedLineReadsAsItStands) {
  struct Case {
    const char* keys;
    const char* lines;
  };
  const Case cases[] = {
      {"17", "17\n"},
      {"1 2", "1 2\n"},
      {" 5 ", "5\n"},
      {"123{Backspace}{Backspace}", "1\n"},
      {"123{Esc}", ""},
      {"12{Ctrl-S}4", "14\n"},
      // Column 3 to 80 holds 78 characters; the rest goes on at the start of the next row.
      {"111111111111111111111111111111111111111111111111111111111111111111111111111111222",
       "111111111111111111111111111111111111111111111111111111111111111111111111111111\n222\n"},
  };
  for (const Case& c : cases) {
    Rig rig(c.keys);
    rig.ctx->console.GotoXY(layout::kTypingColumn, layout::kTypingRow);
    EXPECT_THROW(rig.ctx->console.ReadLine(), ProgramExit);
    EXPECT_EQ(Lines(rig.ctx->graphics), c.lines) << c.keys;
  }
}

TEST(ScreenTexts, ATypedCharacterMakesTheLineNew) {
  Graphics g;
  g.PaintConsoleCell(3, 5, '1');
  const uint64_t one = g.Texts().InReadingOrder().at(0).serial;
  g.PaintConsoleCell(4, 5, '7');
  EXPECT_GT(g.Texts().InReadingOrder().at(0).serial, one);
}

// The page's script parses what it is handed as JSON: whatever a text holds must survive that.
TEST(ScreenTexts, JsonForThePageEscapesWhatJsonMust) {
  Graphics g;
  g.OutTextXY(200, 150, "SAY \"HI\" \\ OK");
  g.HighlightTextAt(200, 150);
  g.PaintConsoleCell(3, 13, 0x7F);
  g.PaintConsoleCell(4, 13, 0x86);
  EXPECT_EQ(
      ScreenTextsJson(g.Texts()),
      R"([{"text":"SAY \"HI\" \\ OK","x":200,"y":150,"width":104,"height":8,)"
      R"("serial":1,"selected":true},)"
      R"({"text":"\u007fЖ","x":16,"y":192,"width":16,"height":16,"serial":3,"selected":false}])");
  EXPECT_EQ(ScreenTextsJson(Graphics().Texts()), "[]");
  // Partly off the screen: the box starts where the text does.
  Graphics edge;
  edge.OutTextXY(-12, -3, "AB");
  EXPECT_EQ(ScreenTextsJson(edge.Texts()),
            R"([{"text":"AB","x":-12,"y":-3,"width":16,"height":8,"serial":1,"selected":false}])");
}

// --- Whole screens, as `olt --headless --text` prints them -----------------------------------

// A message of the program's tables as a line of UTF-8.
std::string Said(const LangText& text, int16_t language) {
  return Cp866ToUtf8(text.For(language)) + "\n";
}

TEST(ScreenTexts, ScreensSayWhatTheyShow) {
  struct Case {
    const char* keys;
    std::string lines;
  };
  const Case cases[] = {
      {"{Enter}", "> TRANSLATION\nCALCULATION\nHELP\nABOUT\nEXIT\n"},
      {"{Enter}{Up}", "TRANSLATION\nCALCULATION\nHELP\nABOUT\n> EXIT\n"},
      {"{Enter}{Down}{Down}{Up}", "TRANSLATION\n> CALCULATION\nHELP\nABOUT\nEXIT\n"},
      // The question has replaced the prompt in the message bar.
      {"{Enter}{Enter}{Enter}{Enter}17{Enter}", Said(kContinueText, kEnglish) + "17\n1111\n"},
      {"{Enter}{Enter}{Enter}{Enter}1", Said(kOctalEntryTexts.prompt, kEnglish) + "1\n"},
      // A rejected number: the message, and the entry line blank for the next one.
      {"{Enter}{Enter}{Enter}{Enter}19{Enter}", Said(kOctalEntryTexts.foreignDigit, kEnglish)},
      {"{Left}{Enter}{Enter}{Enter}{Down}{Enter}ЖФ1",
       Said(kHexEntryTexts.prompt, kRussian) + "ЖФ1\n"},
      {"{Enter}{Down}{Enter}{Enter}{Enter}101{Enter}11{Enter}",
       Said(kContinueText, kEnglish) + "11\n1000\n"},
      {"{Wait:100}", "OLT\nWRITTEN BY VYTAS KORDELIONIS, 1999\n"},
      // The flags are named by their languages, the one the pointer is at highlighted.
      {"{Right}", "Русский\nEnglish\n> Lietuvių\n"},
      {"{Right}{Left}", "Русский\n> English\nLietuvių\n"},
  };
  for (const Case& c : cases) {
    const ScriptRun run = RunScript(c.keys);
    EXPECT_EQ(Lines(run.ctx->graphics), c.lines) << c.keys;
  }
}

// --- Agreement with the picture on every screen that `make docs` makes -----------------------

struct DocsScreen {
  std::string name;
  std::string keys;
};

// The screens scripts/make-docs.sh shoots, read from the script itself so that a screen added
// there is checked here too.
std::vector<DocsScreen> DocsScreens() {
  std::ifstream file(OLT_SOURCE_DIR "/scripts/make-docs.sh");
  std::vector<std::vector<std::string>> languages, screens;
  std::vector<DocsScreen> shots;
  std::vector<std::vector<std::string>>* block = nullptr;
  for (std::string line; std::getline(file, line);) {
    const size_t first = line.find_first_not_of(' ');
    const std::string entry = first == std::string::npos ? "" : line.substr(first);
    if (line == "languages=(") {
      block = &languages;
    } else if (line == "screens=(") {
      block = &screens;
    } else if (line == ")") {
      block = nullptr;
    } else if (block != nullptr && entry.size() >= 2 && entry.front() == '"' &&
               entry.back() == '"') {
      // "field|field|...": a language or a screen.
      std::vector<std::string> fields;
      std::stringstream parts(entry.substr(1, entry.size() - 2) + "|");
      for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
      block->push_back(fields);
    } else if (line.starts_with("shoot ") && line.ends_with("'")) {
      // shoot NAME.png 'KEYS': a picture of its own, outside the languages.
      const size_t png = line.find(".png '");
      if (png == std::string::npos) continue;
      const size_t keys = png + 6;
      shots.push_back({line.substr(6, png - 6), line.substr(keys, line.size() - 1 - keys)});
    }
  }
  for (const auto& language : languages) {
    if (language.size() < 4) continue;
    shots.push_back({language[0] + "-01-language-choice", language[2]});
    for (const auto& screen : screens) {
      if (screen.size() < 3) continue;
      shots.push_back({language[0] + "-" + screen[0], language[3] + screen[2]});
    }
  }
  return shots;
}

TEST(ScreenTexts, AgreeWithThePictureOnEveryDocsScreen) {
  const std::vector<DocsScreen> screens = DocsScreens();
  // The same screens as the pictures in docs/screens, so none is left out of the check.
  std::set<std::string> pictures, shot;
  for (const auto& entry : std::filesystem::directory_iterator(OLT_SOURCE_DIR "/docs/screens")) {
    if (entry.path().extension() == ".png") pictures.insert(entry.path().stem().string());
  }
  for (const DocsScreen& screen : screens) shot.insert(screen.name);
  ASSERT_EQ(shot, pictures) << "scripts/make-docs.sh read otherwise than it shoots";
  for (const DocsScreen& screen : screens) {
    const ScriptRun run = RunScript(screen.keys);
    const auto texts = run.ctx->graphics.Texts().InReadingOrder();
    bool agrees = true;
    for (const ScreenText& text : texts) {
      const std::string problem = TextMismatch(run.Frame(), text);
      EXPECT_EQ(problem, "") << screen.name << ": '" << text.Utf8() << "'";
      agrees = agrees && problem.empty();
    }
    // Every menu shows which item is chosen.
    const bool menu = screen.name.ends_with("-menu");
    if (menu) {
      EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                              [](const ScreenText& t) { return t.highlighted; }),
                1)
          << screen.name;
    }
    if (!agrees) SaveFrame(run.Frame(), screen.name);
  }
}

// The check itself finds a text that the picture does not hold.
TEST(ScreenTexts, TheAgreementCheckFindsAMissingGlyph) {
  Graphics g;
  g.OutTextXY(10, 20, "AB");
  g.PaintConsoleCell(3, 5, '7');
  const auto texts = g.Texts().InReadingOrder();
  ASSERT_EQ(texts.size(), 2u);
  for (const ScreenText& text : texts) EXPECT_EQ(TextMismatch(g.Frame(), text), "");
  Framebuffer damaged = g.Frame();
  damaged.pixels.fill(0);
  EXPECT_NE(TextMismatch(damaged, texts[0]), "");
  EXPECT_NE(TextMismatch(damaged, texts[1]), "");
}

}  // namespace
}  // namespace olt::testing
