/*
 * Compares the four calculators with exact 128-bit arithmetic on randomly picked pairs of numbers.
 * Each pair is written in the system's base, typed into a fresh rig and run by calling the screen
 * directly, without the menus. The frame left when the script runs out is compared with one built
 * by EntryFrame, and the first difference ends the test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "app/main_loop.h"
#include "calculator_frames.h"
#include "core/context.h"
#include "core/screens.h"
#include "platform/program_exit.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

struct SystemUnderTest {
  const char* name;
  Screen screen;
  int base;
  int64_t lowest;
  // Inclusive, like lowest. 1023 is binary 1111111111 and 295600127 is octal 2147477777: in both
  // bases the longest run of valid digits that, read as a decimal number, does not pass
  // 2147483647.
  int64_t highest;
};

// Each system over the whole range its entry accepts.
constexpr SystemUnderTest kSystems[] = {
    {"binary", BinaryCalculator, 2, 0, 1023},
    {"octal", OctalCalculator, 8, 0, 295600127},
    {"hex", HexCalculator, 16, 0, 2147483647},
    {"decimal", DecimalCalculator, 10, -2147483648LL, 2147483647},
};

// A number written in a base, capital letters, minus sign first.
std::string Written(__int128 value, int base) {
  // Room for 64 binary digits and a sign. The cast to long long loses nothing, as the largest
  // product here is 2 to the power 62.
  char buffer[80];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value), base);
  EXPECT_EQ(error, std::errc());
  std::string text(buffer, end);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(CalculatorProperty, RandomPairsDrawTheExactResultInTheirSystem) {
  constexpr int kPairsPerOperation = 60;
  const Flag operations[] = {Flag::kOpAdd, Flag::kOpSubtract, Flag::kOpMultiply, Flag::kOpDivide};
  // The fixed seed makes a failing pair come up again when the same build is rerun.
  std::mt19937_64 random(20261218);
  for (const SystemUnderTest& system : kSystems) {
    std::uniform_int_distribution<int64_t> anywhere(system.lowest, system.highest);
    // The ends of the range and the small numbers come up often enough to matter.
    const int64_t special[] = {system.lowest, system.highest, 0, 1, -1, 2};
    auto pick = [&]() -> int64_t {
      if (random() % 6 == 0) {
        const int64_t v = special[random() % 6];
        // A special value outside the system's range, such as -1 in binary, is passed over for a
        // uniform draw.
        if (v >= system.lowest && v <= system.highest) return v;
      }
      return anywhere(random);
    };
    for (const Flag operation : operations) {
      for (int i = 0; i < kPairsPerOperation; ++i) {
        const int64_t first = pick();
        const int64_t second = pick();
        const std::string firstText = Written(first, system.base);
        const std::string secondText = Written(second, system.base);
        Rig rig(firstText + "{Enter}" + secondText + "{Enter}");
        rig.ctx->language = 2;
        rig.ctx->request[operation] = true;
        try {
          // With no keys left, the wait for the next one ends in ProgramExit, so a normal return
          // is the failure.
          system.screen(*rig.ctx);
          ADD_FAILURE() << "the screen returned without waiting for the continuation key";
        } catch (const ProgramExit&) {
        }
        const __int128 a = first;
        const __int128 b = second;
        Framebuffer expected;
        if (operation == Flag::kOpDivide && b == 0) {
          // The entry has started again at the first number, so the line is empty and no result is
          // drawn.
          expected = EntryFrame("Division by zero is impossible, enter other...");
        } else {
          // Division truncates toward zero, and -2147483648 / -1 gives 2147483648, which 32 bits
          // could not hold.
          const __int128 exact = operation == Flag::kOpAdd        ? a + b
                                 : operation == Flag::kOpSubtract ? a - b
                                 : operation == Flag::kOpMultiply ? a * b
                                                                  : a / b;
          // Zero draws nothing, except in decimal.
          const std::string drawn =
              exact == 0 && system.base != 10 ? "" : Written(exact, system.base);
          expected = EntryFrame("Press Esc to exit or any key to continue...", secondText, drawn);
        }
        const Framebuffer& actual = rig.ctx->graphics.Frame();
        if (!(actual == expected)) {
          ADD_FAILURE() << system.name << " " << firstText << " op" << static_cast<int>(operation)
                        << " " << secondText << ": " << DescribeDifference(actual, expected);
          return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace olt::testing
