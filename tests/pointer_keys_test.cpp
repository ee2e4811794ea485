// The pointer: a press or the wheel at a point of the picture gives the keys that do the same,
// found from the texts the screen shows; the frame after them is the frame of those keys.
#include "platform/console/pointer_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/draw/screen_texts.h"
#include "platform/script/key_script.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

constexpr std::string_view kMainMenu = "{Space}{Enter}";
constexpr std::string_view kLanguageChoice = "{Space}";

std::vector<Key> KeysAt(const ScriptRun& run, PointerAction action, int x, int y) {
  return PointerKeys(run.ctx->graphics.Texts(), run.ctx->console.Line(), action, x, y);
}

std::string ScriptOf(const std::vector<Key>& keys) {
  std::vector<ScriptStep> steps(keys.begin(), keys.end());
  return KeyScriptText(steps);
}

// The text that reads `utf8` on the screen the run ended on.
ScreenText TextReading(const ScriptRun& run, std::string_view utf8) {
  for (const ScreenText& text : run.ctx->graphics.Texts().InReadingOrder()) {
    if (text.Utf8() == utf8) return text;
  }
  ADD_FAILURE() << "no text reads " << utf8;
  return {};
}

int MiddleX(const Rect& box) { return (box.left + box.right) / 2; }
int MiddleY(const Rect& box) { return (box.top + box.bottom) / 2; }

// A press at the middle of the text, after the keys that lead there; then the run on from the
// keys that press gives must end as the run on from the keys a person would press.
void ExpectPressIsKeys(std::string_view before, std::string_view item, std::string_view keys) {
  const ScriptRun run = RunScript(before);
  const Rect box = TextReading(run, item).box;
  const std::string pressed =
      ScriptOf(KeysAt(run, PointerAction::kPress, MiddleX(box), MiddleY(box)));
  EXPECT_EQ(pressed, keys) << "a press on " << item << " after " << before;
  const ScriptRun byPointer = RunScript(std::string(before) + pressed);
  const ScriptRun byKeys = RunScript(std::string(before) + std::string(keys));
  EXPECT_EQ(byPointer.status, byKeys.status) << item;
  EXPECT_EQ(DescribeDifference(byPointer.Frame(), byKeys.Frame()), "") << item;
}

TEST(PointerKeys, APressOnAMainMenuItemMovesTheHighlightThereAndChoosesIt) {
  struct Case {
    const char* item;
    const char* keys;
  };
  for (const Case c :
       {Case{"TRANSLATION", "{Enter}"}, Case{"CALCULATION", "{Down}{Enter}"},
        Case{"HELP", "{Down}{Down}{Enter}"}, Case{"ABOUT", "{Down}{Down}{Down}{Enter}"},
        Case{"EXIT", "{Down}{Down}{Down}{Down}{Enter}"}}) {
    ExpectPressIsKeys(kMainMenu, c.item, c.keys);
  }
  // From a highlight further down, the arrows go up.
  ExpectPressIsKeys(std::string(kMainMenu) + "{Up}", "CALCULATION", "{Up}{Up}{Up}{Enter}");
  // Another menu, with its own items and box.
  ExpectPressIsKeys(std::string(kMainMenu) + "{Enter}", "RETURN",
                    "{Down}{Down}{Down}{Down}{Enter}");
}

TEST(PointerKeys, APressOnAFlagChoosesThatLanguage) {
  struct Case {
    const char* before;
    const char* flag;
    const char* keys;
  };
  for (const Case c :
       {Case{"{Space}", "Русский", "{Left}{Enter}"}, Case{"{Space}", "English", "{Enter}"},
        Case{"{Space}", "Lietuvių", "{Right}{Enter}"},
        Case{"{Space}{Right}", "Русский", "{Left}{Left}{Enter}"}}) {
    ExpectPressIsKeys(c.before, c.flag, c.keys);
  }
}

// A menu item is the whole box the highlight draws around it: from x 180 to the menu's right
// edge, from 15 rows above its selection line (10 below its text's top) to the line itself, the
// same for every item; between the boxes nothing is hit.
TEST(PointerKeys, EveryMenuItemIsItsWholeBox) {
  struct Menu {
    std::string_view before;
    int right;  // the box's right edge
    int items;
  };
  for (const Menu& menu : {Menu{kMainMenu, 320, 5}, Menu{"{Space}{Enter}{Enter}", 420, 5}}) {
    const ScriptRun run = RunScript(menu.before);
    for (int item = 0; item < menu.items; ++item) {
      const int selectionY = 160 + 20 * item;
      std::string keys;
      for (int k = 0; k < item; ++k) keys += "{Down}";
      keys += "{Enter}";
      for (const auto& [x, y] :
           {std::pair{180, selectionY - 15}, std::pair{menu.right, selectionY - 15},
            std::pair{180, selectionY}, std::pair{menu.right, selectionY},
            std::pair{190, selectionY - 5}, std::pair{menu.right - 1, selectionY - 7}}) {
        EXPECT_EQ(ScriptOf(KeysAt(run, PointerAction::kPress, x, y)), keys)
            << menu.before << " item " << item << " at " << x << ", " << y;
      }
      for (const auto& [x, y] :
           {std::pair{179, selectionY - 7}, std::pair{menu.right + 1, selectionY - 7},
            std::pair{250, selectionY + 1}, std::pair{250, selectionY - 16}}) {
        EXPECT_TRUE(KeysAt(run, PointerAction::kPress, x, y).empty())
            << menu.before << " item " << item << " at " << x << ", " << y;
      }
    }
  }
}

TEST(PointerKeys, APressOutsideEveryItemGivesNothing) {
  const ScriptRun menu = RunScript(kMainMenu);
  const Rect first = TextReading(menu, "TRANSLATION").box;
  const Rect last = TextReading(menu, "EXIT").box;
  for (const auto& [x, y] :
       // Left of the highlight box, and right of the main menu's (x 180 to 320).
       {std::pair{179, MiddleY(first)}, std::pair{321, MiddleY(first)},
        std::pair{MiddleX(first), first.top - 10}, std::pair{MiddleX(last), last.bottom + 10},
        std::pair{0, 0}, std::pair{639, 479}}) {
    EXPECT_TRUE(KeysAt(menu, PointerAction::kPress, x, y).empty()) << x << ", " << y;
  }
  const ScriptRun flags = RunScript(kLanguageChoice);
  const Rect english = TextReading(flags, "English").box;
  EXPECT_TRUE(KeysAt(flags, PointerAction::kPress, english.left - 1, english.top).empty());
  EXPECT_TRUE(KeysAt(flags, PointerAction::kPress, 320, 400).empty());
}

TEST(PointerKeys, APressGoesOnWhereAnyKeyGoesOnAndNotOnATypedLine) {
  struct Case {
    const char* before;
    const char* keys;
  };
  const Case cases[] = {
      {"", "{Space}"},                                              // the opening picture
      {"{Space}{Enter}{Down}{Down}{Enter}", "{Space}"},             // Help
      {"{Space}{Enter}{Down}{Down}{Down}{Enter}", "{Space}"},       // About
      {"{Space}{Enter}{Enter}{Enter}{Enter}17{Enter}", "{Space}"},  // a result: any key
      {"{Space}{Enter}{Enter}{Enter}{Enter}", ""},                  // a number prompt
      {"{Space}{Enter}{Enter}{Enter}{Enter}1", ""},
  };
  for (const Case& c : cases) {
    const ScriptRun run = RunScript(c.before);
    EXPECT_EQ(ScriptOf(KeysAt(run, PointerAction::kPress, 320, 240)), c.keys) << c.before;
    const ScriptRun byPointer =
        RunScript(std::string(c.before) + ScriptOf(KeysAt(run, PointerAction::kPress, 5, 5)));
    const ScriptRun byKeys = RunScript(std::string(c.before) + c.keys);
    EXPECT_EQ(DescribeDifference(byPointer.Frame(), byKeys.Frame()), "") << c.before;
    // The wheel moves nothing here.
    EXPECT_TRUE(KeysAt(run, PointerAction::kWheelDown, 320, 240).empty()) << c.before;
  }
}

TEST(PointerKeys, TheWheelMovesAMenusHighlightAnywhere) {
  const ScriptRun menu = RunScript(kMainMenu);
  EXPECT_EQ(ScriptOf(KeysAt(menu, PointerAction::kWheelDown, 0, 0)), "{Down}");
  EXPECT_EQ(ScriptOf(KeysAt(menu, PointerAction::kWheelUp, 600, 400)), "{Up}");
  const ScriptRun flags = RunScript(kLanguageChoice);
  EXPECT_TRUE(KeysAt(flags, PointerAction::kWheelDown, 300, 100).empty());
}

}  // namespace
}  // namespace olt::testing
