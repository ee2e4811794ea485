#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/screens.h"
#include "platform/draw/cp866.h"
#include "platform/draw/screen_texts.h"
#include "platform/program_exit.h"
#include "platform/script/key_script.h"
#include "support/menu_frame.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

using namespace literals;

// Only the Russian texts need the conversion; the others are plain ASCII, which has the same bytes
// in CP866.
const std::vector<std::string_view> kMainRussian = {
    "ПЕРЕВОД ЧИСЕЛ"_cp866, "ВЫЧИСЛЕНИЯ"_cp866, "ПОМОЩЬ"_cp866, "О ПРОГРАММЕ"_cp866, "ВЫХОД"_cp866};
const std::vector<std::string_view> kMainEnglish = {"TRANSLATION", "CALCULATION", "HELP", "ABOUT",
                                                    "EXIT"};
const std::vector<std::string_view> kMainLithuanian = {"VERTIMAS", "SKAICIAVIMAI", "PAGALBA",
                                                       "APIE", "VISO GERO"};
const std::vector<std::string_view> kTargetEnglish = {
    "TRANSLATION TO BINARY SYS.", "TRANSLATION TO OCTAL SYS.", "TRANSLATION TO HEX. SYS.",
    "TRANSLATION TO DECIMAL SYS.", "RETURN"};

// Runs one menu screen on its own with the given keys, until the keys run out or it returns.
struct MenuRun {
  std::unique_ptr<Rig> rig;
  // Stays false when the screen was left by ProgramExit rather than by a plain return.
  bool returned = false;
};
// Language 2 selects the English texts, so callers that pass none compare with those.
MenuRun RunMenuScreen(void (*screen)(Context&), std::string_view keys, int16_t language = 2) {
  MenuRun run{std::make_unique<Rig>(keys)};
  run.rig->ctx->language = language;
  try {
    screen(*run.rig->ctx);
    run.returned = true;
  } catch (const ProgramExit&) {
  }
  return run;
}

std::vector<Flag> RaisedFlags(const Context& ctx) {
  std::vector<Flag> raised;
  // Relies on the flags being numbered without gaps from 0 up to kCount.
  for (int f = 0; f < static_cast<int>(Flag::kCount); ++f) {
    if (ctx.request[static_cast<Flag>(f)]) raised.push_back(static_cast<Flag>(f));
  }
  return raised;
}

TEST(MainMenu, IsDrawnInTheChosenLanguage) {
  struct Case {
    const char* keys;
    const std::vector<std::string_view>* items;
  };
  // The language choice starts at English: Left moves to Russian, Right to Lithuanian, and Enter
  // alone keeps it.
  for (const Case c : {Case{"{Left}{Enter}", &kMainRussian}, Case{"{Enter}", &kMainEnglish},
                       Case{"{Right}{Enter}", &kMainLithuanian}}) {
    const ScriptRun run = RunScript(c.keys);
    // The menu waits for another key after it is drawn, so a run that got there ends by running
    // out of script.
    EXPECT_EQ(run.status, ExitStatus::kScriptRanOut);
    EXPECT_EQ(DescribeDifference(run.Frame(), MenuFrame(*c.items, layout::kMainMenuBoxRight)), "")
        << c.keys;
  }
}

TEST(MainMenu, LongestTextEndsInsideTheBox) {
  // "ПЕРЕВОД ЧИСЕЛ" has 13 characters: from x 200 its last column is 303.
  const ScriptRun run = RunScript("{Left}{Enter}");
  const Framebuffer& f = run.Frame();
  int rightmost = 0;
  // These eight rows are the height of a text drawn at y 150; the columns go on past 303 so that a
  // longer text would be noticed.
  for (int y = 150; y < 158; ++y) {
    for (int x = 200; x < 320; ++x) {
      if (f.At(x, y) == 15) rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_LE(rightmost, 303);
  // Without a lower bound the test would also pass with nothing drawn, as rightmost would stay 0.
  EXPECT_GE(rightmost, 300);
}

TEST(Menu, ArrowsMoveTheBoxAndWrapAtBothEnds) {
  struct Case {
    const char* keys;
    // Items stand 20 pixels apart from 160, so of five the last is at 160 + 4 * 20 = 240; a fifth
    // Down wraps to 160, and Up from the first lands on 240.
    int selectionY;
  };
  for (const Case c : {Case{"{Down}", 180}, Case{"{Down}{Down}{Down}{Down}", 240},
                       Case{"{Down}{Down}{Down}{Down}{Down}", 160}, Case{"{Up}", 240},
                       Case{"{Up}{Up}", 220}, Case{"{Down}{Up}", 160}}) {
    const MenuRun run = RunMenuScreen(MainMenu, c.keys);
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(DescribeDifference(run.rig->ctx->graphics.Frame(),
                                 MenuFrame(kMainEnglish, layout::kMainMenuBoxRight, c.selectionY)),
              "")
        << c.keys;
  }
  // A source-system menu has four items: up from the first selects its RETURN at 220.
  const MenuRun source = RunMenuScreen(ToBinaryMenu, "{Up}");
  EXPECT_EQ(
      DescribeDifference(source.rig->ctx->graphics.Frame(),
                         MenuFrame({"TRANSLATION FROM OCTAL SYS.", "TRANSLATION FROM HEX.SYS.",
                                    "TRANSLATION FROM DEC. SYS.", "RETURN"},
                                   420, 220)),
      "");
}

TEST(Menu, OtherKeysChangeNothing) {
  // Down comes first so that the box stands at 180: a key that reset the selection to the first
  // item would show as well as one that moved it.
  const MenuRun run = RunMenuScreen(MainMenu, "{Down}{Esc}x7 {Left}{Right}{Home}{F1}{Tab}");
  EXPECT_FALSE(run.returned);
  EXPECT_TRUE(RaisedFlags(*run.rig->ctx).empty());
  EXPECT_EQ(DescribeDifference(run.rig->ctx->graphics.Frame(),
                               MenuFrame(kMainEnglish, layout::kMainMenuBoxRight, 180)),
            "");
}

// A script's keys that come one right after another skip the pictures between them, which no
// one sees: the frame and the screen's texts where the run stops are those of the same keys
// with time between them, where every picture is drawn and shown.
TEST(Menu, KeysInARowEndWhereKeysApartEnd) {
  const char* const cases[] = {
      "{Enter}{Down}{Down}{Down}",                // ends waiting in the menu
      "{Enter}{Down}{Down}x7{Up}q",               // ignored keys after the moves
      "{Enter}{Down}{Down}{Enter}",               // Enter leaves the menu for the next screen
      "{Enter}{Enter}{Down}{Down}{Enter}{Down}",  // on into a second menu
      "{Enter}{Down}{Paste:12}{Down}",            // a paste, which gives a menu no key
      "{Enter}{Down}{Down}{Ctrl-Break}",          // the run ends with the menu as it stands
  };
  for (const char* keys : cases) {
    const KeyScript parsed = ParseKeyScript(keys);
    ASSERT_EQ(parsed.error, "") << keys;
    std::string apart;
    for (const ScriptStep& step : parsed.steps) {
      apart += KeyScriptText(std::span(&step, 1)) + "{Wait:1}";
    }
    const ScriptRun inARow = RunScript(keys);
    const ScriptRun spaced = RunScript(apart);
    EXPECT_EQ(inARow.status, spaced.status) << keys;
    EXPECT_EQ(DescribeDifference(inARow.Frame(), spaced.Frame()), "") << keys;
    EXPECT_EQ(ScreenTextsJson(inARow.ctx->graphics.Texts()),
              ScreenTextsJson(spaced.ctx->graphics.Texts()))
        << keys;
  }
  // And the pictures between are skipped: a long run of moves draws on the frame less often.
  const std::string moves = "{Enter}" + [] {
    std::string many;
    for (int k = 0; k < 50; ++k) many += "{Down}";
    return many;
  }();
  std::string movesApart = "{Enter}";
  for (int k = 0; k < 50; ++k) movesApart += "{Down}{Wait:1}";
  EXPECT_LT(RunScript(moves).Frame().version, RunScript(movesApart).Frame().version);
}

TEST(Menu, EnterRaisesTheFlagOfTheSelectedItem) {
  struct Case {
    void (*screen)(Context&);
    const char* keys;
    Flag raised;
  };
  for (const Case c :
       {Case{MainMenu, "{Enter}", Flag::kTranslationMenu},
        Case{MainMenu, "{Down}{Enter}", Flag::kCalculationMenu},
        Case{MainMenu, "{Down}{Down}{Enter}", Flag::kHelp},
        Case{MainMenu, "{Up}{Up}{Enter}", Flag::kAbout}, Case{MainMenu, "{Up}{Enter}", Flag::kQuit},
        Case{TranslationMenu, "{Enter}", Flag::kToBinaryMenu},
        Case{TranslationMenu, "{Up}{Enter}", Flag::kMainMenu},
        Case{ToOctalMenu, "{Down}{Enter}", Flag::kHexToOctal},
        Case{ToHexMenu, "{Down}{Down}{Enter}", Flag::kDecimalToHex},
        Case{ToDecimalMenu, "{Up}{Enter}", Flag::kTranslationMenu},
        Case{ToBinaryMenu, "{Up}{Enter}", Flag::kTranslationMenu}}) {
    const MenuRun run = RunMenuScreen(c.screen, c.keys);
    EXPECT_TRUE(run.returned) << c.keys;
    // Comparing the whole list also catches a second flag raised beside the expected one.
    EXPECT_EQ(RaisedFlags(*run.rig->ctx), std::vector<Flag>{c.raised}) << c.keys;
  }
}

TEST(Menu, TranslationMenusLeadOnAndBackOneMenuAtATime) {
  // Main menu -> target-system menu -> ToBinaryMenu, then RETURN twice.
  const ScriptRun forward = RunScript("{Enter}{Enter}{Enter}");
  EXPECT_EQ(DescribeDifference(forward.Frame(), MenuFrame({"TRANSLATION FROM OCTAL SYS.",
                                                           "TRANSLATION FROM HEX.SYS.",
                                                           "TRANSLATION FROM DEC. SYS.", "RETURN"},
                                                          420)),
            "");
  const ScriptRun back = RunScript("{Enter}{Enter}{Enter}{Up}{Enter}");
  EXPECT_EQ(DescribeDifference(back.Frame(), MenuFrame(kTargetEnglish, layout::kMenuBoxRight)), "");
  const ScriptRun home = RunScript("{Enter}{Enter}{Enter}{Up}{Enter}{Up}{Enter}");
  EXPECT_EQ(DescribeDifference(home.Frame(), MenuFrame(kMainEnglish, layout::kMainMenuBoxRight)),
            "");
}

TEST(Menu, TextsMayReachPastTheBox) {
  // "TRANSLATION FROM BINARY SYS." runs to x 423, past the box edge at 420, and is drawn whole.
  const ScriptRun run = RunScript("{Enter}{Enter}{Down}{Enter}");
  const Framebuffer expected =
      MenuFrame({"TRANSLATION FROM BINARY SYS.", "TRANSLATION FROM HEX. SYS.",
                 "TRANSLATION FROM DEC. SYS.", "RETURN"},
                420);
  EXPECT_EQ(DescribeDifference(run.Frame(), expected), "");
}

TEST(Menu, ExitEndsTheProgramWithStatusZero) {
  // The second script has a key left over after EXIT; it must not change the status from ended to
  // ran out.
  for (const char* keys : {"{Enter}{Up}{Enter}", "{Right}{Enter}{Up}{Enter}{Down}"}) {
    const ScriptRun run = RunScript(keys);
    EXPECT_EQ(run.status, ExitStatus::kEnded) << keys;
    EXPECT_TRUE(run.ctx->request[Flag::kQuit]);
  }
}

}  // namespace
}  // namespace olt::testing
