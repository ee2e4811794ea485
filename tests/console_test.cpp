/*
 * Feeds scripted keystrokes to a console and checks what its reads return, what they echo into the
 * frame and where the cursor ends up. A Rig takes a script such as "12{Enter}", and its ctx holds
 * the console and graphics the test inspects. The table cases make several reads on one console,
 * so whatever one read leaves unread is input for the next. The single tests cover length limits,
 * scan codes, Ctrl-Break, echo, the clock and random numbers.
 */
#include "platform/console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/program_exit.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

using Read = std::variant<NumberRead, std::string>;
enum class Call { kNumber, kNumberLine, kLine, kFreshLine };

// Puts both result types into one variant, so number reads and line reads can stand in one list
// and be compared in call order. The return after the switch is reached only for a value outside
// the enum.
Read Do(Console& console, Call call) {
  switch (call) {
    case Call::kNumber: return console.ReadNumber();
    case Call::kNumberLine: return console.ReadNumberLine();
    case Call::kLine: return console.ReadLine();
    case Call::kFreshLine: return console.ReadFreshLine();
  }
  return std::string();
}

NumberRead Ok(int32_t v) { return {NumberStatus::kOk, v}; }
// A refused read is expected to carry 0 beside its status, not the part of the number read so far.
constexpr NumberRead kNotANumber = {NumberStatus::kNotANumber, 0};
constexpr NumberRead kOutOfRange = {NumberStatus::kOutOfRange, 0};

struct ReadCase {
  const char* name;
  const char* keys;
  std::vector<Call> calls;
  // Holds one result per call, in the same order; a list of another length fails the comparison
  // even if its first results match.
  std::vector<Read> expected;
};

class ReadsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsTest, GiveTheExpectedResults) {
  const ReadCase& c = GetParam();
  Rig rig(c.keys);
  Console& console = rig.ctx->console;
  // Starts away from column 1, since the results must not depend on where the entry begins.
  console.GotoXY(3, 5);
  std::vector<Read> got;
  for (const Call call : c.calls) got.push_back(Do(console, call));
  EXPECT_EQ(got, c.expected);
}

// Four characters more than a line can hold; the next constant is exactly a full line.
const std::string k130Ones(130, '1');
const std::string k126Ones(126, '1');

// Names become part of the gtest test names, so they must be unique and hold only letters, digits
// and underscores. In the hexadecimal case eight digits fill all 32 bits, so $FFFFFFFF gives -1,
// and leading zeros do not count towards the limit: $0000000001 has ten digits and gives 1, while
// $123456789 has nine that count and is out of range. The lowest value is written as -2147483647 -
// 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Console, ReadsTest,
    ::testing::Values(
        ReadCase{"TwoNumbersFromOneLine",
                 "12 34{Enter}",
                 {Call::kNumber, Call::kNumber},
                 {Ok(12), Ok(34)}},
        ReadCase{"EmptyLinesAreSkipped", "{Enter}{Enter}  7{Enter}", {Call::kNumber}, {Ok(7)}},
        ReadCase{"PlusSign", "+17{Enter}", {Call::kNumber}, {Ok(17)}},
        ReadCase{"MinusZero", "-0{Enter}", {Call::kNumber}, {Ok(0)}},
        ReadCase{"Extremes",
                 "2147483647 -2147483648{Enter}",
                 {Call::kNumber, Call::kNumber},
                 {Ok(2147483647), Ok(-2147483647 - 1)}},
        ReadCase{"Hexadecimal",
                 "$FF $ff $7fffffff $FFFFFFFF $0000000001{Enter}",
                 {Call::kNumber, Call::kNumber, Call::kNumber, Call::kNumber, Call::kNumber},
                 {Ok(255), Ok(255), Ok(2147483647), Ok(-1), Ok(1)}},
        ReadCase{"AboveTheRange", "2147483648{Enter}", {Call::kNumber}, {kOutOfRange}},
        ReadCase{"BelowTheRange", "-2147483649{Enter}", {Call::kNumber}, {kOutOfRange}},
        ReadCase{"NineHexDigits", "$123456789{Enter}", {Call::kNumber}, {kOutOfRange}},
        ReadCase{"ManyDigits", "99999999999999999999999{Enter}", {Call::kNumber}, {kOutOfRange}},
        ReadCase{"NotNumbers",
                 "abc{Enter}-{Enter}+{Enter}${Enter}$G{Enter}1a{Enter}1-2{Enter}",
                 {Call::kNumber, Call::kNumber, Call::kNumber, Call::kNumber, Call::kNumber,
                  Call::kNumber, Call::kNumber},
                 {kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber,
                  kNotANumber}},
        ReadCase{"RejectedTokenDropsItsLine",
                 "x 5{Enter}7{Enter}",
                 {Call::kNumber, Call::kNumber},
                 {kNotANumber, Ok(7)}},
        ReadCase{"NumberLineDropsTheRest",
                 "5 7{Enter}9{Enter}",
                 {Call::kNumberLine, Call::kNumber},
                 {Ok(5), Ok(9)}},
        ReadCase{"LineAfterNumberGetsTheRest",
                 "5 AB{Enter}",
                 {Call::kNumber, Call::kLine},
                 {Ok(5), std::string(" AB")}},
        ReadCase{"LineEndLeftByANumberIsAnEmptyLine",
                 "5{Enter}",
                 {Call::kNumber, Call::kLine},
                 {Ok(5), std::string()}},
        ReadCase{"FreshLineWaitsForNewTyping",
                 "5{Enter}AB{Enter}",
                 {Call::kNumber, Call::kFreshLine},
                 {Ok(5), std::string("AB")}},
        ReadCase{"Backspace",
                 "12{Backspace}3{Enter}4{Ctrl-S}5{Enter}",
                 {Call::kNumber, Call::kNumber},
                 {Ok(13), Ok(5)}},
        ReadCase{"EscAndCtrlAClearTheLine",
                 "12{Esc}5{Enter}34{Ctrl-A}6{Enter}",
                 {Call::kNumber, Call::kNumber},
                 {Ok(5), Ok(6)}},
        ReadCase{"BackspaceOnEmptyLine", "{Backspace}{Esc}8{Enter}", {Call::kNumber}, {Ok(8)}},
        ReadCase{"RecallOneCharacter",
                 "123{Enter}{Ctrl-D}{Ctrl-D}{Enter}",
                 {Call::kLine, Call::kLine},
                 {std::string("123"), std::string("12")}},
        ReadCase{"RecallTheRest",
                 "1234{Enter}9{Ctrl-F}{Enter}",
                 {Call::kLine, Call::kLine},
                 {std::string("1234"), std::string("9234")}},
        ReadCase{"RecallOfNothing", "{Ctrl-F}{Ctrl-D}{Enter}", {Call::kLine}, {std::string()}},
        ReadCase{"IgnoredKeys",
                 "1{Tab}{Ctrl-Z}{Up}{F1}{Del}{Ctrl-B}2{Enter}",
                 {Call::kNumber},
                 {Ok(12)}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Console, LineHoldsAtMost126Characters) {
  Rig rig(k130Ones + "{Enter}");
  EXPECT_EQ(rig.ctx->console.ReadLine(), k126Ones);
  // The x takes the first position and Ctrl-F recalls the earlier line from its second character
  // on: 1 + 125 = 126, again a full line.
  Rig recall(k126Ones + "{Enter}x{Ctrl-F}{Enter}");
  recall.ctx->console.ReadLine();
  // This append copies from index 1 to the end, which is 125 ones.
  EXPECT_EQ(recall.ctx->console.ReadLine(), std::string(1, 'x').append(k126Ones, 1));
}

// Without the limit all 33 digits would be one token, and the first read would give 1 instead of
// 0.
TEST(Console, TokenIsAtMost32Characters) {
  // 32 zeros make the first number; the 1 that follows is the next.
  Rig rig(std::string(32, '0') + "1{Enter}");
  EXPECT_EQ(rig.ctx->console.ReadNumber(), Ok(0));
  EXPECT_EQ(rig.ctx->console.ReadNumber(), Ok(1));
}

TEST(Console, ScanCodeOfAnEarlierKeyNeverReachesALine) {
  Rig rig("{Up}5{Enter}");
  Console& console = rig.ctx->console;
  EXPECT_EQ(console.ReadKey(), 0);  // the scan code 72 ('H') is now held back
  // The read must drop the held-back code before it takes typing; otherwise the line would be H5
  // and the result kNotANumber.
  EXPECT_EQ(console.ReadNumber(), Ok(5));
}

TEST(Console, ReadKeyGivesZeroThenTheScanCode) {
  Rig rig("{Down}a{F12}");
  Console& console = rig.ctx->console;
  EXPECT_EQ(console.ReadKey(), 0);
  // Asked between the two halves of Down: the 0 has been read, the scan code 80 has not.
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_EQ(console.ReadKey(), 80);
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), 134);
}

TEST(Console, ReadKeyPressTakesAKeyWithoutACharacterWhole) {
  Rig rig("{Up}x{F12}{Enter}");
  Console& console = rig.ctx->console;
  EXPECT_EQ(console.ReadKeyPress(), 0);
  EXPECT_EQ(console.ReadKeyPress(), 'x') << "the scan code 72 went with its key";
  EXPECT_EQ(console.ReadKeyPress(), 0);
  // Enter arrives as 13 straight away, so the scan code 134 of F12 was not left behind for ReadKey
  // either.
  EXPECT_EQ(console.ReadKey(), 13);
}

TEST(Console, CtrlBreakEndsTheRunWith255) {
  Rig rig("12{Ctrl-Break}");
  // Ctrl-Break leaves the read as an exception, so the 12 typed before it never becomes a number.
  // FAIL is reached only if the read returns normally.
  try {
    rig.ctx->console.ReadNumber();
    FAIL() << "Ctrl-Break did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, ExitStatus::kCtrlBreak);
  }
}

TEST(Console, EchoesInCellsFromTheCursorAndBlanksRemovedCharacters) {
  Rig rig("1234{Backspace}{Enter}");
  rig.ctx->console.GotoXY(3, 5);
  EXPECT_EQ(rig.ctx->console.ReadNumber(), Ok(123));
  // The expected frame is built from a fresh one by painting single cells, so a stray pixel
  // anywhere else also fails the test.
  Graphics expected = FreshGraphics();
  expected.PaintConsoleCell(3, 5, '1');
  expected.PaintConsoleCell(4, 5, '2');
  expected.PaintConsoleCell(5, 5, '3');
  // The 4 was echoed in column 3 + 3 = 6, and Backspace leaves a blank cell there.
  expected.PaintConsoleCell(6, 5, ' ');
  EXPECT_EQ(DescribeDifference(rig.ctx->graphics.Frame(), expected.Frame()), "");
  // Enter moved the cursor to column 1 of the next row.
  EXPECT_EQ(rig.ctx->console.WhereX(), 1);
  EXPECT_EQ(rig.ctx->console.WhereY(), 6);
}

// An empty line holds no number, so the read goes on waiting. The first Enter takes the cursor
// from column 3 of row 5 to column 1 of row 6, where the 7 is echoed.
TEST(Console, EmptyLineMovesTheNextLineOneRowDown) {
  Rig rig("{Enter}7{Enter}");
  rig.ctx->console.GotoXY(3, 5);
  EXPECT_EQ(rig.ctx->console.ReadNumber(), Ok(7));
  Graphics expected = FreshGraphics();
  expected.PaintConsoleCell(1, 6, '7');
  EXPECT_EQ(DescribeDifference(rig.ctx->graphics.Frame(), expected.Frame()), "");
}

TEST(Console, TypingPastTheLastRowStaysOnScreenAndKeepsTheLine) {
  // 85 characters from column 1 of row 30: the line wraps within the last row.
  const std::string typed(85, '7');
  Rig rig(typed + "{Backspace}{Backspace}{Enter}{Enter}");
  Console& console = rig.ctx->console;
  console.GotoXY(1, 30);
  // The two Backspaces take 85 characters down to 83. The line keeps its early characters even
  // though the later ones were echoed over them in the same row.
  EXPECT_EQ(console.ReadLine(), typed.substr(0, 83));
  EXPECT_EQ(console.WhereY(), 30);
  EXPECT_EQ(console.ReadLine(), "");
  // Enter on the last row has nowhere lower to go, so the cursor stays on row 30 here too.
  EXPECT_EQ(console.WhereY(), 30);
  // Rows above the last are untouched.
  const Framebuffer& f = rig.ctx->graphics.Frame();
  for (int y = 0; y < 29 * 16; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(f.At(x, y), 0) << x << "," << y;
  }
}

TEST(Console, KeyPressedFollowsTheVirtualClock) {
  Rig rig("{Wait:50}x");
  Console& console = rig.ctx->console;
  EXPECT_FALSE(console.KeyPressed());
  console.Delay(40);
  EXPECT_FALSE(console.KeyPressed());
  // After 40 the key is still 10 away; this step lands exactly on 50, which already counts as
  // arrived.
  console.Delay(10);
  EXPECT_TRUE(console.KeyPressed());
  EXPECT_TRUE(console.KeyPressed()) << "the key stays waiting";
  EXPECT_EQ(console.ReadKey(), 'x');
}

TEST(Console, RandomStaysInRangeAndRepeatsForOneSeed) {
  // Rigs a and b share the value 7 and must give the same sequence; c gets 8 and must differ.
  Rig a("", 7);
  Rig b("", 7);
  Rig c("", 8);
  a.ctx->console.Randomize();
  b.ctx->console.Randomize();
  c.ctx->console.Randomize();
  std::vector<int> seenA, seenB, seenC;
  std::vector<int> hits(210, 0);
  for (int i = 0; i < 5000; ++i) {
    const int r = a.ctx->console.Random(210);
    ASSERT_GE(r, 0);
    // Both bounds are asserted, not just expected, because r is the index into hits on the next
    // line.
    ASSERT_LT(r, 210);
    ++hits[r];
    seenA.push_back(r);
    seenB.push_back(b.ctx->console.Random(210));
    seenC.push_back(c.ctx->console.Random(210));
  }
  EXPECT_EQ(seenA, seenB);
  EXPECT_NE(seenA, seenC);
  // 5000 draws over 210 values are about 24 for each, so a value that never came up points to a
  // gap in the range, not to bad luck.
  for (int v = 0; v < 210; ++v) EXPECT_GT(hits[v], 0) << v;
}

}  // namespace
}  // namespace olt::testing
