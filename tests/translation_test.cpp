// The twelve conversion screens: their worked examples, the edges of their ranges, the road
// through the menus, and every screen against an independent conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <string>

#include "core/lang_text.h"
#include "core/screens.h"
#include "support/entry_frame.h"

namespace olt::testing {
namespace {

using Screen = void (*)(Context&);

// The question shown in the message bar once a result has been drawn. Esc leaves the screen from
// here.
constexpr std::string_view kContinueEn = "Press Esc to exit or any key to continue...";

// source and target are number bases. back is the request flag that Esc must leave set; it names
// the menu of the target system, not that of the source.
struct ScreenInfo {
  const char* name;
  Screen screen;
  int source;
  int target;
  Flag back;
};

// Four systems paired with each of the other three give the twelve rows. The road test works out
// menu positions from source and target, so a wrong base here sends its keys to another screen.
constexpr ScreenInfo kScreens[] = {
    {"OctalToBinary", OctalToBinary, 8, 2, Flag::kToBinaryMenu},
    {"HexToBinary", HexToBinary, 16, 2, Flag::kToBinaryMenu},
    {"DecimalToBinary", DecimalToBinary, 10, 2, Flag::kToBinaryMenu},
    {"BinaryToOctal", BinaryToOctal, 2, 8, Flag::kToOctalMenu},
    {"HexToOctal", HexToOctal, 16, 8, Flag::kToOctalMenu},
    {"DecimalToOctal", DecimalToOctal, 10, 8, Flag::kToOctalMenu},
    {"BinaryToHex", BinaryToHex, 2, 16, Flag::kToHexMenu},
    {"OctalToHex", OctalToHex, 8, 16, Flag::kToHexMenu},
    {"DecimalToHex", DecimalToHex, 10, 16, Flag::kToHexMenu},
    {"BinaryToDecimal", BinaryToDecimal, 2, 10, Flag::kToDecimalMenu},
    {"OctalToDecimal", OctalToDecimal, 8, 10, Flag::kToDecimalMenu},
    {"HexToDecimal", HexToDecimal, 16, 10, Flag::kToDecimalMenu},
};

// The reference points into the constant table and stays valid for the whole run. A misspelt name
// throws, so the test fails instead of quietly skipping its case.
const ScreenInfo& Find(std::string_view name) {
  for (const ScreenInfo& s : kScreens) {
    if (name == s.name) return s;
  }
  throw std::invalid_argument(std::string(name));
}

std::string_view PromptEn(int base) {
  switch (base) {
    case 2: return "Enter a binary system number...";
    case 8: return "Enter an octal system number...";
    case 16: return "Enter a hexadecimal system number...";
    default: return "Enter a decimal system number...";
  }
}

// The reference conversion the screens are checked against. std::to_chars writes lower-case
// letters, while the screens show capitals, so 43981 in base 16 goes from "abcd" to "ABCD". Zero
// gives "0", which callers must replace where a screen draws nothing.
std::string InBase(uint32_t value, int base) {
  // The longest text is 32 binary digits, so 40 characters suffice and the error code of to_chars
  // needs no check.
  char digits[40];
  // to_chars adds no terminating zero; the returned end pointer is what bounds the text.
  const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  std::string text(digits, end);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// One accepted entry on a screen, then Esc: the frame as the question waited, and the flag.
void ExpectTranslation(const ScreenInfo& s, std::string_view typed, std::string_view drawn) {
  const ScreenRun run = RunScreen(s.screen, kEnglish, std::string(typed) + "{Enter}{Esc}");
  // The screen must have ended by itself on Esc. Had it refused the entry, the frame comparison
  // below would describe a different state.
  ASSERT_TRUE(run.returned) << s.name << " " << typed;
  // The steps follow the screen's own order, with the question replacing the prompt in the bar
  // last. The chain is copied into a named object on purpose: its methods return a reference to
  // the temporary, which is gone after this statement.
  const ExpectedEntryFrame expected = ExpectedEntryFrame()
                                          .Pass(PromptEn(s.source))
                                          .ClearEntryLine()
                                          .Typed(typed)
                                          .Result(drawn)
                                          .Message(kContinueEn);
  EXPECT_EQ(DescribeDifference(run.Frame(), expected.Frame()), "") << s.name << " " << typed;
  // The whole set of flags is compared, so a screen that sets a second flag besides its own menu
  // fails as well.
  ScreenRequest flags;
  flags[s.back] = true;
  EXPECT_EQ(run.ctx().request.flags, flags.flags) << s.name;
}

TEST(Translation, WorkedExamplesOfEveryScreen) {
  struct Case {
    std::string_view screen;
    std::string_view typed;
    std::string_view drawn;
  };
  // The rows mix plain values with leading zeros, a plus sign and the top of each range. For
  // example, octal 2147477777 is 295600127 in decimal and 119E7FFF in hexadecimal, and both
  // conversions are checked.
  const Case cases[] = {
      {"OctalToBinary", "17", "1111"},
      {"OctalToBinary", "777", "111111111"},
      {"OctalToBinary", "0017", "1111"},
      {"OctalToBinary", "+17", "1111"},
      {"HexToBinary", "FF", "11111111"},
      {"HexToBinary", "1A", "11010"},
      {"HexToBinary", "00FF", "11111111"},
      {"DecimalToBinary", "10", "1010"},
      {"DecimalToBinary", "2147483647", std::string_view("1111111111111111111111111111111")},
      {"BinaryToOctal", "101", "5"},
      {"BinaryToOctal", "1111111111", "1777"},
      {"BinaryToOctal", "0001", "1"},
      {"HexToOctal", "FF", "377"},
      {"HexToOctal", "7FFFFFFF", "17777777777"},
      {"HexToOctal", "0008", "10"},
      {"DecimalToOctal", "8", "10"},
      {"DecimalToOctal", "64", "100"},
      {"DecimalToOctal", "2147483647", "17777777777"},
      {"BinaryToHex", "11111111", "FF"},
      {"BinaryToHex", "1111111111", "3FF"},
      {"BinaryToHex", "0011", "3"},
      {"OctalToHex", "777", "1FF"},
      {"OctalToHex", "2147477777", "119E7FFF"},
      {"DecimalToHex", "43981", "ABCD"},
      {"DecimalToHex", "256", "100"},
      {"DecimalToHex", "4096", "1000"},
      {"DecimalToHex", "2147483647", "7FFFFFFF"},
      {"BinaryToDecimal", "101", "5"},
      {"BinaryToDecimal", "1111111111", "1023"},
      {"BinaryToDecimal", "0011", "3"},
      {"OctalToDecimal", "777", "511"},
      {"OctalToDecimal", "2147477777", "295600127"},
      {"HexToDecimal", "1A", "26"},
      {"HexToDecimal", "00FF", "255"},
      {"HexToDecimal", "7FFFFFFF", "2147483647"},
      {"HexToDecimal", "0000000000FF", "255"},
      {"HexToDecimal", "", "0"},  // Enter alone
  };
  for (const Case& c : cases) ExpectTranslation(Find(c.screen), c.typed, c.drawn);
}

// Zero gives an empty result on binary, octal and hexadecimal targets and "0" on decimal ones.
// "-0" must behave the same; hexadecimal sources are left out of that check, as a minus sign there
// is answered with a message (see "-1A" in the next test).
TEST(Translation, ZeroDrawsNothingExceptOnTheDecimalTargets) {
  for (const ScreenInfo& s : kScreens) {
    ExpectTranslation(s, "0", s.target == 10 ? "0" : "");
    if (s.source != 16) ExpectTranslation(s, "-0", s.target == 10 ? "0" : "");
  }
}

TEST(Translation, ForeignDigitsDrawNoResult) {
  struct Case {
    std::string_view screen;
    std::string_view typed;
    std::string_view message;
  };
  // Hexadecimal digits count only as capitals, so "ff" is refused. A minus sign in front gets the
  // message about negative numbers, whereas one inside the text, as in "1-2", counts as a foreign
  // digit.
  const Case cases[] = {
      {"BinaryToHex", "102", "It is not a binary system number..."},
      {"BinaryToDecimal", "102", "It is not a binary system number..."},
      {"OctalToHex", "78", "It is not an octal system number..."},
      {"OctalToDecimal", "78", "It is not an octal system number..."},
      {"HexToDecimal", "ff", "It is not an hexadecimal system number..."},
      {"HexToDecimal", "1 A", "It is not an hexadecimal system number..."},
      {"HexToDecimal", "1-2", "It is not an hexadecimal system number..."},
      {"HexToDecimal", "-1A", "Number can not be a negative, enter other..."},
  };
  for (const Case& c : cases) {
    const ScreenInfo& s = Find(c.screen);
    // There is no Esc in the script: after a refusal the screen waits for another entry, so the
    // run stops there and returned stays false.
    const ScreenRun run = RunScreen(s.screen, kEnglish, std::string(c.typed) + "{Enter}");
    EXPECT_FALSE(run.returned);
    // The message takes the place of the prompt, and the entry line is empty again, with neither
    // the typed text nor a result left on it.
    const ExpectedEntryFrame expected =
        ExpectedEntryFrame().Pass(PromptEn(s.source)).Message(c.message).ClearEntryLine();
    EXPECT_EQ(DescribeDifference(run.Frame(), expected.Frame()), "") << c.screen << " " << c.typed;
  }
}

TEST(Translation, LongestResultsEndWhereTheyShould) {
  struct Case {
    std::string_view screen;
    std::string_view typed;
    int lastX;  // the right edge of the last digit's cell
  };
  // Results start at x = 150 in cells 8 pixels wide. The 31 binary digits of 2147483647 end at 150
  // + 31 * 8 - 1 = 397, and its 11 octal digits at 150 + 11 * 8 - 1 = 237.
  const Case cases[] = {
      {"DecimalToBinary", "2147483647", 397},
      {"HexToBinary", "7FFFFFFF", 397},
      {"DecimalToOctal", "2147483647", 237},
      {"HexToOctal", "7FFFFFFF", 237},
  };
  for (const Case& c : cases) {
    const ScreenRun run =
        RunScreen(Find(c.screen).screen, kEnglish, std::string(c.typed) + "{Enter}");
    // Drawing text leaves the current position just past the last cell, hence the one added.
    EXPECT_EQ(run.ctx().graphics.GetX(), c.lastX + 1) << c.screen;
    bool litBeyond = false;
    bool litInLastCell = false;
    for (int y = 67; y < 75; ++y) {
      // Starts at the left edge of the last digit's cell, so both questions are answered in one
      // pass: that the digit is there, and that nothing follows it.
      for (int x = c.lastX - 7; x < 639; ++x) {  // x = 639 is the frame
        if (run.Frame().At(x, y) == 0) continue;
        (x > c.lastX ? litBeyond : litInLastCell) = true;
      }
    }
    EXPECT_TRUE(litInLastCell) << c.screen;
    EXPECT_FALSE(litBeyond) << c.screen;
  }
}

TEST(Translation, TypedTextOf17CharactersIsOverdrawnByTheResult) {
  // Seventeen cells of 8 pixels from x = 16 reach x = 151, two columns into the result, which
  // starts at x = 150. The order of drawing decides what those columns show, so the expected frame
  // draws the result after the typing.
  const std::string typed = "00000000000000011";  // ends at x = 151
  ExpectTranslation(Find("BinaryToDecimal"), typed, "3");
  ExpectTranslation(Find("HexToBinary"), "000000000000000FF", "11111111");
}

// Every road through the menus: TRANSLATION, the target system, the source system, a number,
// and Esc back to the source-system menu opened on its first item. Each source number reads
// differently in every system, so a row or an item wired to the wrong screen shows.
TEST(Translation, EveryRoadLeadsToItsScreenAndEscBackToItsSourceMenu) {
  // The systems in the order the menus list them; a source menu leaves out its target.
  constexpr int kMenuOrder[] = {2, 8, 16, 10};
  auto downs = [](int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "{Down}";
    return keys;
  };
  // Gives the text to type together with its value, so the expected result can be computed with
  // InBase for the target system.
  auto sourceNumber = [](int base) -> std::pair<std::string_view, uint32_t> {
    switch (base) {
      case 2: return {"11111111", 255};
      case 8: return {"777", 511};
      case 16: return {"1A", 26};
      default: return {"43981", 43981};
    }
  };
  for (const ScreenInfo& s : kScreens) {
    const int targetItem = static_cast<int>(
        std::find(std::begin(kMenuOrder), std::end(kMenuOrder), s.target) - std::begin(kMenuOrder));
    // Counts the systems listed before the source, passing over the target. For DecimalToBinary, 2
    // is passed over and 8 and 16 are counted, so the decimal source is item 2.
    int sourceItem = 0;
    for (const int base : kMenuOrder) {
      if (base == s.source) break;
      if (base != s.target) ++sourceItem;
    }
    // The first Enter takes the language the title screen's pointer starts on, the second the
    // first item of the main menu.
    const std::string toMenu = "{Enter}{Enter}" + downs(targetItem) + "{Enter}";
    const std::string toScreen = toMenu + downs(sourceItem) + "{Enter}";
    const auto [typed, value] = sourceNumber(s.source);
    const std::string entered = toScreen + std::string(typed) + "{Enter}";

    const ScriptRun atQuestion = RunScript(entered);
    EXPECT_EQ(atQuestion.status, ExitStatus::kScriptRanOut);
    const ExpectedEntryFrame expected = ExpectedEntryFrame()
                                            .Pass(PromptEn(s.source))
                                            .ClearEntryLine()
                                            .Typed(typed)
                                            .Result(InBase(value, s.target))
                                            .Message(kContinueEn);
    EXPECT_EQ(DescribeDifference(atQuestion.Frame(), expected.Frame()), "") << s.name;

    // A run that stops at the freshly opened menu is the reference for coming back, so the
    // highlight box has to be on the first item again too.
    const ScriptRun menu = RunScript(toMenu);
    const ScriptRun back = RunScript(entered + "{Esc}");
    EXPECT_EQ(back.status, ExitStatus::kScriptRanOut);
    EXPECT_EQ(DescribeDifference(back.Frame(), menu.Frame()), "") << s.name;
    // The menu opens on its first item again: the same keys lead to the same screen.
    const ScriptRun again = RunScript(entered + "{Esc}" + downs(sourceItem) + "{Enter}" +
                                      std::string(typed) + "{Enter}");
    EXPECT_EQ(DescribeDifference(again.Frame(), atQuestion.Frame()), "") << s.name;
  }
}

// Every screen against std::to_chars, over the whole range of its source system.
TEST(Translation, EveryScreenDrawsTheDigitsOfAnIndependentConversion) {
  constexpr int kValuesPerScreen = 250;
  // The fixed seed makes failures repeatable, though the values drawn may differ between standard
  // libraries, since the distribution's algorithm is left to them.
  std::mt19937 random(20240601);
  // One frame serves all rounds. ClearEntryLine has to wipe the typing and result of the previous
  // round, because nothing else does.
  ExpectedEntryFrame expected;
  expected.Pass(kContinueEn);
  for (const ScreenInfo& s : kScreens) {
    // The largest value a typed number of the source system can stand for.
    const uint32_t largest = s.source == 2 ? 1023 : s.source == 8 ? 295600127 : 2147483647;
    std::uniform_int_distribution<uint32_t> any(0, largest);
    for (int i = 0; i < kValuesPerScreen; ++i) {
      // The first two rounds pin the ends of the range; the others are drawn at random.
      const uint32_t value = i == 0 ? 0 : i == 1 ? largest : any(random);
      const std::string typed = InBase(value, s.source);
      const ScreenRun run = RunScreen(s.screen, kEnglish, typed + "{Enter}");
      ASSERT_FALSE(run.returned);
      expected.ClearEntryLine().Typed(typed);
      if (value != 0 || s.target == 10) expected.Result(InBase(value, s.target));
      bool same = true;
      // Only the rows around the entry line are compared, as the text cells lie in rows 67 to 74.
      // The bar and the frame are covered by the tests that compare whole pictures.
      for (int y = 60; y <= 80 && same; ++y) {
        for (int x = 0; x < 640 && same; ++x)
          same = run.Frame().At(x, y) == expected.Frame().At(x, y);
      }
      ASSERT_TRUE(same) << s.name << " with " << typed << " should draw "
                        << InBase(value, s.target);
    }
  }
}

}  // namespace
}  // namespace olt::testing
