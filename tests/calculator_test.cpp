/*
 * Drives the calculator screens from the start of the program with key scripts and compares the
 * picture they stop on with one built from expected texts. A table row supplies the numbers and
 * texts, ToCalculator supplies the keys that lead to the screen, RunScript plays both, and
 * ExpectFrame compares the run's last frame with an EntryFrame. A script has to end where the
 * screen waits for a key, since the end status is checked along with the picture. To look at two
 * moments of one dialogue, a test runs the script twice, the second time with more keys appended,
 * so no run depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calculator_frames.h"
#include "platform/draw/cp866.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

using namespace literals;

// These are the English texts, so they fit only scripts that choose Language::kEnglish. They are
// compared as drawn pixels, so each must match the screen's own text character for character.
constexpr std::string_view kContinue = "Press Esc to exit or any key to continue...";
constexpr std::string_view kNegative = "Number can not be a negative, enter other...";
constexpr std::string_view kNotANumber = "It is not a number, enter other...";
constexpr std::string_view kTooLarge = "Number is too large, enter other...";
constexpr std::string_view kDivisionByZero = "Division by zero is impossible, enter other...";
// The wordings for a digit outside the system differ by system, while the negative, not-a-number
// and too-large texts above are shared by the systems that give them.
constexpr std::string_view kBinaryForeign = "It is not a binary system number...";
constexpr std::string_view kOctalForeign = "It is not an octal system number...";
constexpr std::string_view kHexForeign = "It is not an hexadecimal system number...";

// Names a system for failure messages and saved frames.
const char* SystemName(System system) {
  // Indexed by the enumerator's value, so the names must stay in the order of System, and a new
  // system needs its name here too.
  static constexpr const char* kNames[] = {"binary", "octal", "hex", "decimal"};
  return kNames[static_cast<int>(system)];
}

// Checks both how the run ended and what it shows. Neither check stops the test, so a wrong status
// still gets its picture compared, and the remaining rows of a table still run.
void ExpectFrame(const ScriptRun& run, const Framebuffer& expected, const std::string& what) {
  // The run ended while the screen waited for a key.
  EXPECT_EQ(run.status, ExitStatus::kScriptRanOut) << what;
  // Compared by hand so that a mismatch is reported as a description of the difference and the
  // actual picture is saved under the case's name.
  if (!(run.Frame() == expected)) {
    ADD_FAILURE() << what << ": " << DescribeDifference(run.Frame(), expected);
    SaveFrame(run.Frame(), "calculator " + what);
  }
}

// One calculation: the operands as typed and the result as drawn, all in the digits of the system
// under test.
struct ResultCase {
  System system;
  Flag operation;
  // May be empty, which types a bare Enter. The hexadecimal calculator takes that as zero: an
  // empty line plus 5 draws 5.
  std::string_view first;
  std::string_view second;
  // Empty where the result is zero in a system other than decimal, because such a zero is drawn as
  // nothing. Decimal draws 0.
  std::string_view drawn;
};

// Two numbers typed one per line; the frame waits at the continuation question with the second
// number still on the entry line and the result beside it.
TEST(Calculators, DrawTheResultInTheirSystem) {
  // Besides plain sums, the rows pin the edges. Division truncates toward zero, so -7 / 2 draws
  // -3, not -4. Leading zeros do not count against the size of a number: 00000000FF is accepted.
  // Results may outgrow 32 bits although the operands may not: -2147483648 / -1 draws 2147483648.
  // A negative result is a minus sign before the magnitude in every system, as in hexadecimal 1 -
  // 1B = -1A, not a two's complement pattern.
  const ResultCase cases[] = {
      {System::kBinary, Flag::kOpAdd, "101", "11", "1000"},
      {System::kBinary, Flag::kOpSubtract, "101", "11", "10"},
      {System::kBinary, Flag::kOpMultiply, "101", "11", "1111"},
      {System::kBinary, Flag::kOpDivide, "101", "11", "1"},
      {System::kBinary, Flag::kOpMultiply, "1111111111", "1111111111", "11111111100000000001"},
      {System::kBinary, Flag::kOpAdd, "1111111111", "1", "10000000000"},
      {System::kBinary, Flag::kOpAdd, "0011", "1", "100"},
      {System::kBinary, Flag::kOpSubtract, "101", "101", ""},
      {System::kBinary, Flag::kOpSubtract, "1", "101", "-100"},
      {System::kBinary, Flag::kOpDivide, "1", "11", ""},
      {System::kOctal, Flag::kOpMultiply, "17", "3", "55"},
      {System::kOctal, Flag::kOpAdd, "777", "1", "1000"},
      {System::kOctal, Flag::kOpDivide, "100", "3", "25"},
      {System::kOctal, Flag::kOpSubtract, "10", "7", "1"},
      {System::kOctal, Flag::kOpAdd, "1234", "1", "1235"},
      {System::kOctal, Flag::kOpMultiply, "12345", "2", "24712"},
      {System::kOctal, Flag::kOpSubtract, "7", "7", ""},
      {System::kOctal, Flag::kOpMultiply, "177777", "177777", "37777400001"},
      {System::kOctal, Flag::kOpSubtract, "1", "10", "-7"},
      {System::kOctal, Flag::kOpMultiply, "2147477777", "2147477777", "4663362103460600001"},
      {System::kHex, Flag::kOpAdd, "FF", "1", "100"},
      {System::kHex, Flag::kOpSubtract, "A", "3", "7"},
      {System::kHex, Flag::kOpMultiply, "FF", "FF", "FE01"},
      {System::kHex, Flag::kOpDivide, "100", "10", "10"},
      {System::kHex, Flag::kOpDivide, "1F", "3", "A"},
      {System::kHex, Flag::kOpMultiply, "ABCDEF", "10", "ABCDEF0"},
      {System::kHex, Flag::kOpSubtract, "2A", "2A", ""},
      {System::kHex, Flag::kOpAdd, "", "5", "5"},
      {System::kHex, Flag::kOpMultiply, "FFFF", "FFFF", "FFFE0001"},
      {System::kHex, Flag::kOpSubtract, "1", "1B", "-1A"},
      {System::kHex, Flag::kOpAdd, "7FFFFFFF", "7FFFFFFF", "FFFFFFFE"},
      {System::kHex, Flag::kOpAdd, "00000000FF", "0", "FF"},
      {System::kDecimal, Flag::kOpDivide, "7", "2", "3"},
      {System::kDecimal, Flag::kOpDivide, "-7", "2", "-3"},
      {System::kDecimal, Flag::kOpDivide, "7", "-2", "-3"},
      {System::kDecimal, Flag::kOpDivide, "1", "5", "0"},
      {System::kDecimal, Flag::kOpSubtract, "5", "9", "-4"},
      {System::kDecimal, Flag::kOpSubtract, "6", "6", "0"},
      {System::kDecimal, Flag::kOpMultiply, "-3", "-4", "12"},
      {System::kDecimal, Flag::kOpAdd, "-5", "5", "0"},
      {System::kDecimal, Flag::kOpAdd, "2147483647", "1", "2147483648"},
      {System::kDecimal, Flag::kOpDivide, "-2147483648", "-1", "2147483648"},
      {System::kDecimal, Flag::kOpMultiply, "-2147483648", "2147483647", "-4611686016279904256"},
      {System::kDecimal, Flag::kOpSubtract, "-2147483648", "1", "-2147483649"},
  };
  for (const ResultCase& c : cases) {
    const std::string script = ToCalculator(Language::kEnglish, c.operation, c.system) +
                               std::string(c.first) + "{Enter}" + std::string(c.second) + "{Enter}";
    // The operation's number is part of the name because the same operands recur: binary 101 and
    // 11 appear with all four operations, and the names must tell their failures and saved frames
    // apart.
    const std::string what = std::string(SystemName(c.system)) + " " + std::string(c.first) +
                             " op" + std::to_string(static_cast<int>(c.operation)) + " " +
                             std::string(c.second);
    ExpectFrame(RunScript(script), EntryFrame(kContinue, c.second, c.drawn), what);
  }
}

// A refused entry, the answer to it, and a valid calculation that shows where the entry resumed.
struct RejectionCase {
  System system;
  Flag operation;
  std::string_view typed;  // ends where the screen waits again, at the first number
  std::string_view message;
  // Two numbers typed next, which must be taken as the first and the second.
  std::string_view first;
  std::string_view second;
  std::string_view drawn;
};

// Every rejection, of the first number or of the second, is answered in the message bar and
// the entry starts again at the first number.
TEST(Calculators, RejectionsStartTheEntryAgainAtTheFirstNumber) {
  // The rows also fix which complaint wins when several apply. In binary, -12 is answered as
  // negative although 2 is a foreign digit, and 99999999999 as too large although 9 is foreign.
  // Hexadecimal differs from the others: a lone minus is negative there but not a number in octal,
  // and lower-case ff or a leading blank counts as foreign. Its limit lies between 7FFFFFFF, which
  // the result table accepts, and 80000000.
  const RejectionCase cases[] = {
      {System::kBinary, Flag::kOpAdd, "-12{Enter}", kNegative, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "12{Enter}", kBinaryForeign, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "101{Enter}12{Enter}", kBinaryForeign, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "101{Enter}-1{Enter}", kNegative, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "x{Enter}", kNotANumber, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "1{Enter}1+{Enter}", kNotANumber, "11", "1", "100"},
      {System::kBinary, Flag::kOpAdd, "1{Enter}99999999999{Enter}", kTooLarge, "11", "1", "100"},
      {System::kOctal, Flag::kOpAdd, "8{Enter}", kOctalForeign, "7", "1", "10"},
      {System::kOctal, Flag::kOpAdd, "7{Enter}19{Enter}", kOctalForeign, "7", "1", "10"},
      {System::kOctal, Flag::kOpAdd, "7{Enter}-7{Enter}", kNegative, "7", "1", "10"},
      {System::kOctal, Flag::kOpAdd, "-{Enter}", kNotANumber, "7", "1", "10"},
      {System::kHex, Flag::kOpAdd, "ff{Enter}", kHexForeign, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "-1{Enter}", kNegative, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "1-{Enter}", kHexForeign, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, " 1{Enter}", kHexForeign, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "-{Enter}", kNegative, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "80000000{Enter}", kTooLarge, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "1{Enter}-1{Enter}", kNegative, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "1{Enter}G{Enter}", kHexForeign, "F", "1", "10"},
      {System::kHex, Flag::kOpAdd, "1{Enter}100000000{Enter}", kTooLarge, "F", "1", "10"},
      {System::kDecimal, Flag::kOpAdd, "abc{Enter}", kNotANumber, "-5", "2", "-3"},
      {System::kDecimal, Flag::kOpAdd, "1{Enter}2147483648{Enter}", kTooLarge, "-5", "2", "-3"},
      {System::kDecimal, Flag::kOpAdd, "-2147483649{Enter}", kTooLarge, "-5", "2", "-3"},
  };
  for (const RejectionCase& c : cases) {
    const std::string start = ToCalculator(Language::kEnglish, c.operation, c.system);
    const std::string what =
        std::string(SystemName(c.system)) + " \"" + std::string(c.typed) + "\"";
    // The message stays while the next read waits on a cleared entry line.
    ExpectFrame(RunScript(start + std::string(c.typed)), EntryFrame(c.message), what);
    // Two numbers are typed so that a first number wrongly kept would show. After binary 101 and
    // the refused 12, typing 11 and 1 must draw 100, that is 3 + 1. Had 101 survived, 11 would
    // have completed the sum as 1000, and the 1 would have answered the continuation question.
    const std::string again = std::string(c.first) + "{Enter}" + std::string(c.second) + "{Enter}";
    ExpectFrame(RunScript(start + std::string(c.typed) + again),
                EntryFrame(kContinue, c.second, c.drawn), what + " then " + again);
  }
}

// A division by zero keeps the first number: the next number typed is the second, in place of
// the zero, and the screen keeps its texts where they stand.
TEST(Calculators, DivisionByZeroAsksAgainForTheSecondNumber) {
  // There is no operation field, since each row divides. The typed part ends right after the zero
  // divisor is answered.
  struct Case {
    System system;
    std::string_view typed;
    std::string_view second;
    std::string_view drawn;
  };
  // The quotients come from the first number kept: binary 110 / 11 is 6 / 3, drawn as 10. The
  // hexadecimal row with a bare Enter shows that an empty second line also counts as a zero
  // divisor.
  const Case cases[] = {
      {System::kBinary, "110{Enter}0{Enter}", "11", "10"},
      {System::kOctal, "7{Enter}0{Enter}", "2", "3"},
      {System::kHex, "F{Enter}0{Enter}", "3", "5"},
      {System::kHex, "F{Enter}{Enter}", "3", "5"},
      {System::kDecimal, "-5{Enter}0{Enter}", "2", "-2"},
      // Zero again is answered again, and the first number still stands.
      {System::kDecimal, "7{Enter}0{Enter}0{Enter}", "2", "3"},
  };
  for (const Case& c : cases) {
    const std::string start = ToCalculator(Language::kEnglish, Flag::kOpDivide, c.system);
    const std::string what =
        std::string(SystemName(c.system)) + " \"" + std::string(c.typed) + "\"";
    ExpectFrame(RunScript(start + std::string(c.typed)), EntryFrame(kDivisionByZero), what);
    // One number is enough to reach the result. If the entry had started again at the first
    // number, the screen would now be asking for the next one instead.
    const std::string again = std::string(c.second) + "{Enter}";
    ExpectFrame(RunScript(start + std::string(c.typed) + again),
                EntryFrame(kContinue, c.second, c.drawn), what + " then " + again);
  }
  // A second number refused after it starts the entry again at the first number.
  const std::string start = ToCalculator(Language::kEnglish, Flag::kOpDivide, System::kDecimal);
  // The refused x discards the 7 that the zero had left standing, so 9 and 3 form a new pair and 9
  // / 3 draws 3. With the 7 kept, 9 would have been the divisor and the result 0.
  ExpectFrame(RunScript(start + "7{Enter}0{Enter}x{Enter}9{Enter}3{Enter}"),
              EntryFrame(kContinue, "3", "3"), "a refusal after a division by zero");
}

// A digit entry leaves the rest of its line pending: a second number on the same line is taken
// without a new wait, also after the first was rejected.
TEST(Calculators, BinaryTakesTwoNumbersFromOneLine) {
  const std::string start = ToCalculator(Language::kEnglish, Flag::kOpAdd, System::kBinary);
  // The second read cleared the entry line before it took the pending 11.
  ExpectFrame(RunScript(start + "101 11{Enter}"), EntryFrame(kContinue, "", "1000"),
              "101 11 on one line");
  // Here the refusal discards only the 12. The pending 11 is read as 3, the 1 typed on the next
  // line is added, and 4 is drawn as 100.
  ExpectFrame(RunScript(start + "12 11{Enter}1{Enter}"), EntryFrame(kContinue, "1", "100"),
              "12 rejected, the pending 11 is the first number");
}

// The counterpart of the binary test above: the decimal entry takes one number from a line and
// does not leave the remainder for the next read.
TEST(Calculators, DecimalDropsTheRestOfTheLine) {
  const std::string start = ToCalculator(Language::kEnglish, Flag::kOpAdd, System::kDecimal);
  ExpectFrame(RunScript(start + "5 7{Enter}"),
              EntryFrame("Enter the next decimal system number..."), "waits for a new line");
  // The 7 drawn is the sum 5 + 2. Had the dropped 7 been taken as the second number, 12 would
  // already have been drawn before the 2 was typed.
  ExpectFrame(RunScript(start + "5 7{Enter}2{Enter}"), EntryFrame(kContinue, "2", "7"),
              "the 7 was dropped");
}

// The two texts one calculator shows in one language, before the first number and before the
// second.
struct PromptCase {
  Language language;
  System system;
  std::string_view prompt;
  std::string_view nextNumber;
};

// The prompt as the screen opens, and the next-number prompt while the second number is awaited.
TEST(Calculators, PromptsInEachLanguage) {
  // Texts with Cyrillic letters go through _cp866 because EntryFrame takes CP866 bytes. The
  // English and Lithuanian ones are plain ASCII, which has the same bytes in CP866. Each pair is
  // spelled out in full because the second text cannot be derived from the first by one rule.
  const PromptCase cases[] = {
      {Language::kRussian, System::kBinary, "Введите число в двоичной системе..."_cp866,
       "Введите следующее число в двоичной системе..."_cp866},
      {Language::kRussian, System::kOctal, "Введите число в восьмиричной системе..."_cp866,
       "Введите следующее число в восьмиричной системе..."_cp866},
      {Language::kRussian, System::kHex, "Введите число в шеснадцатиричной системе..."_cp866,
       "Введите следующее число в шеснадцатиричной системе..."_cp866},
      {Language::kRussian, System::kDecimal, "Введите число в десятичной системе..."_cp866,
       "Введите следующее число в десятичной системе..."_cp866},
      {Language::kEnglish, System::kBinary, "Enter a binary system number...",
       "Enter the next binary system number..."},
      {Language::kEnglish, System::kOctal, "Enter an octal system number...",
       "Enter the an octal system number..."},
      {Language::kEnglish, System::kHex, "Enter a hexadecimal system number...",
       "Enter the next a hexadecimal system number..."},
      {Language::kEnglish, System::kDecimal, "Enter a decimal system number...",
       "Enter the next decimal system number..."},
      {Language::kLithuanian, System::kBinary, "Rinkite sk. 2 systemoje...",
       "Rinkite dar sk. 2 systemoje..."},
      {Language::kLithuanian, System::kOctal, "Rinkite sk. 8 systemoje...",
       "Rinkite sk. 8 systemoje..."},
      {Language::kLithuanian, System::kHex, "Rinkite sk. 16 systemoje...",
       "Rinkite dar sk. 16 systemoje..."},
      {Language::kLithuanian, System::kDecimal, "Rinkite sk. 10 systemoje...",
       "Rinkite dar sk. 10 systemoje..."},
  };
  for (const PromptCase& c : cases) {
    const std::string start = ToCalculator(c.language, Flag::kOpAdd, c.system);
    // Languages are counted from 1 in the names: Russian is 1, English 2 and Lithuanian 3.
    const std::string what = std::string(SystemName(c.system)) + " in language " +
                             std::to_string(static_cast<int>(c.language) + 1);
    ExpectFrame(RunScript(start), EntryFrame(c.prompt), what + ", prompt");
    // 1 is a valid digit in all four systems, so the same keys bring each calculator to its second
    // number. The empty typed text also checks that the first number has been cleared from the
    // entry line.
    ExpectFrame(RunScript(start + "1{Enter}"), EntryFrame(c.nextNumber), what + ", next number");
  }
}

// Compares two runs with each other rather than with an expected frame. They can only be equal if
// the prompt stays the same and the 7 no longer stands on the entry line.
TEST(Calculators, LithuanianOctalNextNumberPromptReadsAsItsPrompt) {
  const std::string start = ToCalculator(Language::kLithuanian, Flag::kOpAdd, System::kOctal);
  EXPECT_TRUE(RunScript(start).Frame() == RunScript(start + "7{Enter}").Frame());
}

// The hexadecimal calculator's Russian foreign-digit wording differs between its two numbers.
TEST(Calculators, HexRussianWordingBAfterTheFirstNumberAndAAfterTheSecond) {
  // G is outside the hexadecimal digits in either case, so the wording depends on which number is
  // being read, not on the letter typed.
  const std::string start = ToCalculator(Language::kRussian, Flag::kOpAdd, System::kHex);
  // The two wordings differ only in how the system's name is shortened, so a mix-up shows in a few
  // letters of the bar.
  const std::string_view wordingB =
      "То, что вы ввели не является числом в шеснадцат. системе, введите другое..."_cp866;
  const std::string_view wordingA =
      "То, что вы ввели не является числом в шеснадцатирич. системе, введите другое..."_cp866;
  ExpectFrame(RunScript(start + "G{Enter}"), EntryFrame(wordingB), "first number");
  // The 1 is accepted first, so that the refused g is read as the second number.
  ExpectFrame(RunScript(start + "1{Enter}g{Enter}"), EntryFrame(wordingA), "second number");
  // After the second number's rejection the next line is the first number again: wording B.
  ExpectFrame(RunScript(start + "1{Enter}g{Enter}G{Enter}"), EntryFrame(wordingB),
              "first number after a rejected second");
}

// The answer to a zero divisor in one language, shared by the four calculators.
struct MessageCase {
  Language language;
  std::string_view divisionByZero;
};

TEST(Calculators, DivisionByZeroIsAnsweredInEachLanguage) {
  const MessageCase cases[] = {
      {Language::kRussian, "Деление на ноль невозможно, введите другое число..."_cp866},
      {Language::kEnglish, kDivisionByZero},
      {Language::kLithuanian, "Dalyba is nulio negalima. Rinkite dar..."},
  };
  for (const MessageCase& c : cases) {
    // Crossing the systems with the languages gives twelve runs. 1 and 0 are valid digits in each
    // system, so one script suits them all.
    for (const System system : {System::kBinary, System::kOctal, System::kHex, System::kDecimal}) {
      const std::string script =
          ToCalculator(c.language, Flag::kOpDivide, system) + "1{Enter}0{Enter}";
      ExpectFrame(RunScript(script), EntryFrame(c.divisionByZero),
                  std::string(SystemName(system)) + " in language " +
                      std::to_string(static_cast<int>(c.language) + 1));
    }
  }
}

// Any key but Esc repeats the whole screen; the next pass starts from an erased screen.
TEST(Calculators, AnyKeyButEscStartsANewPass) {
  // The x answers the question and is used up by it: the new pass shows the opening prompt with an
  // empty entry line, not a typed x.
  const std::string start = ToCalculator(Language::kEnglish, Flag::kOpAdd, System::kOctal);
  ExpectFrame(RunScript(start + "1{Enter}2{Enter}x"), EntryFrame("Enter an octal system number..."),
              "after x");
  // The arrow key must leave nothing behind for the next entry. The new pass reads 5 and 5 cleanly
  // and draws their sum, ten, as octal 12, with nothing of the earlier 1 + 2 left on the screen.
  ExpectFrame(RunScript(start + "1{Enter}2{Enter}{Right}5{Enter}5{Enter}"),
              EntryFrame(kContinue, "5", "12"), "after an arrow key");
}

}  // namespace
}  // namespace olt::testing
