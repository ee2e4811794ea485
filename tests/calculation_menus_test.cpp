/*
 * Checks the operation menu, the number system menu and their way into the calculators by running
 * the whole program on key scripts. RunRoad plays a script and returns the finished run, while the
 * screens that ran go into the shared list calls. The tests then compare that list, the operation
 * flags left in the request and the final frame with what they expect. Since each run clears
 * calls, it has to be checked before the next RunRoad.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/run.h"
#include "calculator_frames.h"
#include "core/context.h"
#include "core/screens.h"
#include "platform/draw/cp866.h"
#include "platform/program_exit.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

using namespace literals;

// The first index is the language in the order of kLanguageChoice, the second the item's place in
// the menu, which is also the number MenuFrame takes for the selected item.
constexpr std::string_view kOperationItems[3][5] = {
    {"СЛОЖЕНИЕ"_cp866, "ВЫЧИТАНИЕ"_cp866, "УМНОЖЕНИЕ"_cp866, "ДЕЛЕНИЕ"_cp866,
     "ВЕРНУТЬСЯ НАЗАД"_cp866},
    {"ADDING", "SUBTRACTION", "MULTIPLYING", "DIVISION", "RETURN"},
    {"SUDETIS", "ATIMTIS", "SANDAUGA", "DALYBA", "ATGAL"},
};
// The expected frames are built from these texts and compared with the program's own, so the
// spelling has to stay as the program shows it.
constexpr std::string_view kSystemItems[3][5] = {
    {"В ДВОИЧНОЙ СИСТЕМЕ"_cp866, "В ВОСЬМИРИЧНОЙ СИСТЕМЕ"_cp866, "В ШЕСНАДЦАТИРИЧНОЙ СИСТЕМЕ"_cp866,
     "В ДЕСЯТИЧНОЙ СИСТЕМЕ"_cp866, "ВЕРНУТЬСЯ НАЗАД"_cp866},
    {"IN BINARY SISTEM", "IN OCTAL SISTEM", "IN HEXADECIMAL SISTEM", "IN DECIMAL SISTEM", "RETURN"},
    {"2 SISTEMA", "8 SISTEMA", "16 SISTEMA", "10 SISTEMA", "ATGAL"},
};
// The title screen's pointer starts on the middle flag: Left leads to Russian, Right to
// Lithuanian.
constexpr std::string_view kLanguageChoice[3] = {"{Left}{Enter}", "{Enter}", "{Right}{Enter}"};

// The program's main loop, each screen it runs recorded with the pass it ran in.
struct Call {
  Screen screen;
  int pass;
};
std::vector<Call> calls;

// Keeps the rig, and with it the context, alive after the run. Request and Frame return references
// into it, so a Road has to be held in a variable while they are in use.
struct Road {
  Rig rig;
  ExitStatus status = ExitStatus::kEnded;
  const ScreenRequest& Request() const { return rig.ctx->request; }
  const Framebuffer& Frame() const { return rig.ctx->graphics.Frame(); }
};

// Runs the whole program, recording the screens its main loop runs.
Road RunRoad(std::string_view script) {
  calls.clear();
  Road road{Rig(script)};
  // A screen is recorded even if the script runs out inside it, so the last entry names the screen
  // on which the run stopped.
  road.status = RunProgram(*road.rig.ctx, [](size_t row, int pass) {
    calls.push_back({MainLoopTable()[row].screen, pass});
  });
  return road;
}

// Returns all the flags that are set, so comparing with a list of one also proves that the other
// operations are clear.
std::vector<Flag> SetOperations(const ScreenRequest& request) {
  std::vector<Flag> set;
  for (const Flag f : kOperationFlags) {
    if (request[f]) set.push_back(f);
  }
  return set;
}

void ExpectCalls(const std::vector<std::pair<Screen, int>>& expected) {
  // Ends this helper on a length mismatch, before the loop could index past the end of expected;
  // the calling test still goes on.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].screen, expected[i].first) << "call " << i;
    EXPECT_EQ(calls[i].pass, expected[i].second) << "call " << i;
  }
}

TEST(CalculationMenus, OperationMenuSystemMenuAndCalculatorRunInOnePass) {
  // English, CALCULATION, SUBTRACTION, binary; 101 - 11; Esc.
  const Road road = RunRoad("{Enter}{Down}{Enter}{Down}{Enter}{Enter}101{Enter}11{Enter}{Esc}");
  EXPECT_EQ(road.status, ExitStatus::kScriptRanOut);
  // The menus and the calculator follow one another within pass 1, but going back from the
  // calculator to SystemMenu takes a new pass.
  ExpectCalls({{MainMenu, 1},
               {CalculationMenu, 1},
               {SystemMenu, 1},
               {BinaryCalculator, 1},
               {SystemMenu, 2}});
  // The calculator left the operation as it found it, and SystemMenu opens on its first item.
  EXPECT_EQ(SetOperations(road.Request()), std::vector<Flag>{Flag::kOpSubtract});
  EXPECT_TRUE(road.Frame() == MenuFrame(kSystemItems[1], 0))
      << DescribeDifference(road.Frame(), MenuFrame(kSystemItems[1], 0));
}

TEST(CalculationMenus, TheOperationStaysChosenForTheNextCalculator) {
  // SUBTRACTION with the binary calculator, Esc, then the decimal calculator: 5 - 9.
  const Road road = RunRoad(
      "{Enter}{Down}{Enter}{Down}{Enter}{Enter}101{Enter}11{Enter}{Esc}"
      "{Up}{Up}{Enter}5{Enter}9{Enter}");
  EXPECT_EQ(road.status, ExitStatus::kScriptRanOut);
  EXPECT_EQ(calls.back().screen, DecimalCalculator);
  // The -4 shows that subtraction was still in force, as 5 + 9 would give 14. The two Ups go from
  // item 0 round to RETURN at 4, then to decimal at 3.
  const Framebuffer expected = EntryFrame("Press Esc to exit or any key to continue...", "9", "-4");
  EXPECT_TRUE(road.Frame() == expected) << DescribeDifference(road.Frame(), expected);
}

TEST(CalculationMenus, ReturnOfEitherMenuClearsEveryOperationFlag) {
  // DIVISION, SystemMenu RETURN: the operation menu follows in the next pass, on item 1.
  {
    // Three Downs reach DIVISION at index 3; in SystemMenu one Up wraps from the first item to
    // RETURN.
    const Road road = RunRoad("{Enter}{Down}{Enter}{Down}{Down}{Down}{Enter}{Up}{Enter}");
    EXPECT_EQ(road.status, ExitStatus::kScriptRanOut);
    ExpectCalls({{MainMenu, 1}, {CalculationMenu, 1}, {SystemMenu, 1}, {CalculationMenu, 2}});
    EXPECT_TRUE(SetOperations(road.Request()).empty());
    EXPECT_TRUE(road.Frame() == MenuFrame(kOperationItems[1], 0))
        << DescribeDifference(road.Frame(), MenuFrame(kOperationItems[1], 0));
  }
  // ... then RETURN of the operation menu: the main menu.
  {
    // A fresh run that repeats the keys above and adds one more RETURN. Each step back costs a
    // pass, so the main menu comes up in pass 3.
    const Road road =
        RunRoad("{Enter}{Down}{Enter}{Down}{Down}{Down}{Enter}{Up}{Enter}{Up}{Enter}");
    EXPECT_EQ(road.status, ExitStatus::kScriptRanOut);
    EXPECT_EQ(calls.back().screen, MainMenu);
    EXPECT_EQ(calls.back().pass, 3);
    EXPECT_TRUE(SetOperations(road.Request()).empty());
  }
}

TEST(CalculationMenus, ASecondOperationSetsOnlyItsFlag) {
  // The keys count from the first item: three Ups go 0, 4, 3, 2 to MULTIPLYING. They can serve as
  // the second choice too only because the operation menu opens on its first item again.
  const std::pair<std::string_view, Flag> choices[] = {{"{Enter}", Flag::kOpAdd},
                                                       {"{Down}{Enter}", Flag::kOpSubtract},
                                                       {"{Up}{Up}{Up}{Enter}", Flag::kOpMultiply},
                                                       {"{Up}{Up}{Enter}", Flag::kOpDivide}};
  for (const auto& [first, firstFlag] : choices) {
    // All 16 pairs are run, including the same operation twice, where the flag must be set again
    // after RETURN cleared it.
    for (const auto& [second, secondFlag] : choices) {
      // An operation, RETURN of SystemMenu, another operation.
      const std::string script =
          "{Enter}{Down}{Enter}" + std::string(first) + "{Up}{Enter}" + std::string(second);
      const Road road = RunRoad(script);
      EXPECT_EQ(SetOperations(road.Request()), std::vector<Flag>{secondFlag}) << script;
      EXPECT_EQ(calls.back().screen, SystemMenu) << script;
    }
  }
}

TEST(CalculationMenus, EscAndOtherKeysDoNothing) {
  // Esc, a letter and sideways arrows leave the selection; Enter then chooses the first item.
  const Road road = RunRoad("{Enter}{Down}{Enter}{Esc}x{Left}{Right}{Enter}{Esc}7{Right}");
  EXPECT_EQ(road.status, ExitStatus::kScriptRanOut);
  ExpectCalls({{MainMenu, 1}, {CalculationMenu, 1}, {SystemMenu, 1}});
  EXPECT_EQ(SetOperations(road.Request()), std::vector<Flag>{Flag::kOpAdd});
  EXPECT_TRUE(road.Frame() == MenuFrame(kSystemItems[1], 0))
      << DescribeDifference(road.Frame(), MenuFrame(kSystemItems[1], 0));
}

TEST(CalculationMenus, ItemsInEachLanguageWithTheBoxWrapping) {
  for (int language = 0; language < 3; ++language) {
    // Chooses the language and then the main menu's second item, which opens the operation menu.
    const std::string start = std::string(kLanguageChoice[language]) + "{Down}{Enter}";
    // Up on the first item selects the last.
    const Road operations = RunRoad(start + "{Up}");
    EXPECT_TRUE(operations.Frame() == MenuFrame(kOperationItems[language], 4))
        << "language " << language + 1 << ": "
        << DescribeDifference(operations.Frame(), MenuFrame(kOperationItems[language], 4));
    // Down on the last item selects the first; then down once more.
    const Road systems = RunRoad(start + "{Enter}{Up}{Down}{Down}");
    EXPECT_TRUE(systems.Frame() == MenuFrame(kSystemItems[language], 1))
        << "language " << language + 1 << ": "
        << DescribeDifference(systems.Frame(), MenuFrame(kSystemItems[language], 1));
  }
}

TEST(CalculationMenus, EachSystemItemRunsItsCalculator) {
  const std::pair<std::string_view, Screen> items[] = {{"{Enter}", BinaryCalculator},
                                                       {"{Down}{Enter}", OctalCalculator},
                                                       {"{Down}{Down}{Enter}", HexCalculator},
                                                       {"{Up}{Up}{Enter}", DecimalCalculator}};
  for (const auto& [keys, screen] : items) {
    // Two Downs choose MULTIPLYING, then keys picks the system. The script ends inside the
    // calculator, so that is the last call, still in pass 1.
    RunRoad("{Enter}{Down}{Enter}{Down}{Down}{Enter}" + std::string(keys));
    // back() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().screen, screen) << keys;
    EXPECT_EQ(calls.back().pass, 1) << keys;
  }
}

}  // namespace
}  // namespace olt::testing
