// The dialogue of the entry screens, run headless on the real screens and compared pixel for
// pixel with frames drawn from the screen layout.
#include <gtest/gtest.h>

#include <string>

#include "core/lang_text.h"
#include "core/screens.h"
#include "platform/draw/cp866.h"
#include "support/entry_frame.h"

namespace olt::testing {
namespace {

using Screen = void (*)(Context&);

// The tables hold UTF-8 for legibility, while the frames are drawn from CP866 text with one byte
// per character.
std::string Cp(std::string_view utf8) { return Utf8ToCp866(utf8); }

// These English texts are plain ASCII, which is the same in UTF-8 and CP866, so they go into the
// expected frame without Cp.
constexpr std::string_view kContinueEn = "Press Esc to exit or any key to continue...";
constexpr std::string_view kOctalPromptEn = "Enter an octal system number...";
constexpr std::string_view kDecimalPromptEn = "Enter a decimal system number...";
constexpr std::string_view kHexPromptEn = "Enter a hexadecimal system number...";
constexpr std::string_view kOctalForeignEn = "It is not an octal system number...";
constexpr std::string_view kNegativeEn = "Number can not be a negative, enter other...";

// An empty description means the frames are equal; otherwise the failure shows what differs,
// together with the case's text.
void ExpectFrame(const ScreenRun& run, const ExpectedEntryFrame& expected,
                 const std::string& what) {
  EXPECT_EQ(DescribeDifference(run.Frame(), expected.Frame()), "") << what;
}

TEST(EntryScreen, PromptOfTheSourceSystemStandsUntilTheFirstRead) {
  struct Case {
    Screen screen;
    int16_t language;
    std::string prompt;  // UTF-8
  };
  const Case cases[] = {
      {BinaryToOctal, kRussian, "Введите число в двоичной системе..."},
      {BinaryToHex, kEnglish, "Enter a binary system number..."},
      {BinaryToDecimal, kLithuanian, "Rinkite sk. 2 systemoje..."},
      {OctalToBinary, kRussian, "Введите число в восьмиричной системе..."},
      {OctalToHex, kEnglish, "Enter an octal system number..."},
      {OctalToDecimal, kLithuanian, "Rinkite sk. 8 systemoje..."},
      {DecimalToBinary, kRussian, "Введите число в десятичной системе..."},
      {DecimalToOctal, kEnglish, "Enter a decimal system number..."},
      {DecimalToHex, kLithuanian, "Rinkite sk. 10 systemoje..."},
      {HexToBinary, kRussian, "Введите число в шеснадцатиричной системе..."},
      {HexToOctal, kEnglish, "Enter a hexadecimal system number..."},
      {HexToDecimal, kLithuanian, "Rinkite sk. 16 systemoje..."},
  };
  for (const Case& c : cases) {
    // The empty script leaves the first read without a key, so the run stops there: the screen has
    // not returned, and its frame is the one a user sees at the prompt.
    const ScreenRun run = RunScreen(c.screen, c.language, "");
    EXPECT_FALSE(run.returned);
    ExpectFrame(run, ExpectedEntryFrame().Pass(Cp(c.prompt)).ClearEntryLine(), c.prompt);
  }
}

TEST(EntryScreen, RejectionStaysInTheBarWhileTheNextAttemptIsTyped) {
  // 19 is refused because 9 is no octal digit. The script then ends after a 1 without Enter, which
  // catches the screen in the middle of the second attempt: the old 19 is gone from the entry line
  // and the message still stands.
  const ScreenRun typing = RunScreen(OctalToBinary, kEnglish, "19{Enter}1");
  ExpectFrame(typing,
              ExpectedEntryFrame()
                  .Pass(kOctalPromptEn)
                  .Message(kOctalForeignEn)
                  .ClearEntryLine()
                  .Typed("1"),
              "typing after a rejection");

  // Octal 17 is 15, binary 1111. The rejection is not in the expected frame because the question
  // has taken its place in the bar.
  const ScreenRun done = RunScreen(OctalToBinary, kEnglish, "19{Enter}17{Enter}");
  ExpectFrame(done,
              ExpectedEntryFrame()
                  .Pass(kOctalPromptEn)
                  .ClearEntryLine()
                  .Typed("17")
                  .Result("1111")
                  .Message(kContinueEn),
              "the question follows the result");
}

TEST(EntryScreen, SecondRejectionReplacesTheFirst) {
  struct Case {
    Screen screen;
    std::string script;
    std::string_view prompt;
    std::string_view message;
  };
  // Only the last message of each script is expected, in either order of the two kinds and also
  // when the same kind comes twice. The hexadecimal cases show that lower-case ff is refused, and
  // that a lone minus counts as negative there, while the octal screen answers it as no number at
  // all.
  const Case cases[] = {
      {OctalToBinary, "19{Enter}-5{Enter}", kOctalPromptEn, kNegativeEn},
      {OctalToBinary, "-5{Enter}19{Enter}", kOctalPromptEn, kOctalForeignEn},
      {OctalToBinary, "19{Enter}91{Enter}", kOctalPromptEn, kOctalForeignEn},
      {HexToBinary, "-1{Enter}ff{Enter}", kHexPromptEn,
       "It is not an hexadecimal system number..."},
      {HexToBinary, "g{Enter}-{Enter}", kHexPromptEn, kNegativeEn},
  };
  for (const Case& c : cases) {
    const ScreenRun run = RunScreen(c.screen, kEnglish, c.script);
    EXPECT_FALSE(run.returned);
    // The entry line is expected to be clear, since each refused text is wiped before the next
    // read.
    ExpectFrame(run, ExpectedEntryFrame().Pass(c.prompt).Message(c.message).ClearEntryLine(),
                c.script);
  }
}

TEST(EntryScreen, RejectionMessagesInEveryLanguage) {
  struct Case {
    Screen screen;
    int16_t language;
    std::string script;
    std::string prompt;   // UTF-8
    std::string message;  // UTF-8
  };
  // Each script is one refused line. Binary refuses the 2 in 12, octal the 8 in 78 and hexadecimal
  // the lower-case a in 1a. In -1a the sign decides before the digits do: the answer is the one
  // for negative numbers, although the a alone would be refused too.
  const Case cases[] = {
      {BinaryToOctal, kRussian, "12{Enter}", "Введите число в двоичной системе...",
       "То, что вы ввели не является числом в двоичной системе, введите другое..."},
      {BinaryToOctal, kEnglish, "12{Enter}", "Enter a binary system number...",
       "It is not a binary system number..."},
      {BinaryToOctal, kLithuanian, "12{Enter}", "Rinkite sk. 2 systemoje...",
       "Tai ne yra sk. 2 sistemoje, rinkite dar...."},
      {OctalToHex, kRussian, "78{Enter}", "Введите число в восьмиричной системе...",
       "То, что вы ввели не является числом в восьмиричной системе, введите другое..."},
      {OctalToHex, kLithuanian, "78{Enter}", "Rinkite sk. 8 systemoje...",
       "Tai ne yra sk. 8 sistemoje, rinkite dar...."},
      {DecimalToHex, kRussian, "-1{Enter}", "Введите число в десятичной системе...",
       "Число не может быть отрицательным, введите положительное число..."},
      {DecimalToHex, kLithuanian, "-1{Enter}", "Rinkite sk. 10 systemoje...",
       "Sk. yra neigiamas. Negalima. Rinkite dar..."},
      // The Russian hexadecimal wording differs between screens; the 79 characters of
      // wording A run past the right edge and are cut there.
      {HexToBinary, kRussian, "1a{Enter}", "Введите число в шеснадцатиричной системе...",
       "То, что вы ввели не является числом в шеснадцатирич. системе, введите другое..."},
      {HexToOctal, kRussian, "1a{Enter}", "Введите число в шеснадцатиричной системе...",
       "То, что вы ввели не является числом в шеснадцат. системе, введите другое..."},
      {HexToDecimal, kRussian, "1a{Enter}", "Введите число в шеснадцатиричной системе...",
       "То, что вы ввели не является числом в шеснадцатирич. системе, введите другое..."},
      {HexToDecimal, kLithuanian, "1a{Enter}", "Rinkite sk. 16 systemoje...",
       "Tai ne yra sk. 16 sistemoje, rinkite dar...."},
      {HexToOctal, kLithuanian, "-1a{Enter}", "Rinkite sk. 16 systemoje...",
       "Sk. yra neigiamas. Negalima. Rinkite dar..."},
  };
  for (const Case& c : cases) {
    const ScreenRun run = RunScreen(c.screen, c.language, c.script);
    // After the refusal the script is used up, so the screen is waiting for another number and has
    // not returned.
    EXPECT_FALSE(run.returned);
    ExpectFrame(run,
                ExpectedEntryFrame().Pass(Cp(c.prompt)).Message(Cp(c.message)).ClearEntryLine(),
                c.message);
  }
}

// Text the console cannot read as a number, and numbers beyond 0 .. 2147483647, are answered
// in the bar and read again; nothing made up is ever drawn.
TEST(EntryScreen, TextThatIsNoNumberAndNumbersTooLargeAreAskedAgain) {
  struct Case {
    Screen screen;
    int16_t language;
    std::string script;
    std::string prompt;
    std::string message;
  };
  // The sources other than hexadecimal are first read as decimal numbers, so eleven ones are too
  // large as 11111111111, although in binary they would be just 2047. Hexadecimal 80000000 is
  // 2147483648, one more than the largest value allowed, and 100000000 needs a ninth digit.
  const Case cases[] = {
      {DecimalToBinary, kEnglish, "abc{Enter}", "Enter a decimal system number...",
       "It is not a number, enter other..."},
      {OctalToBinary, kEnglish, "-{Enter}", "Enter an octal system number...",
       "It is not a number, enter other..."},
      {BinaryToHex, kRussian, "+{Enter}", "Введите число в двоичной системе...",
       "То, что вы ввели не является числом, введите другое..."},
      {BinaryToHex, kLithuanian, "1x{Enter}", "Rinkite sk. 2 systemoje...",
       "Tai ne yra skaicius, rinkite dar...."},
      {DecimalToOctal, kEnglish, "2147483648{Enter}", "Enter a decimal system number...",
       "Number is too large, enter other..."},
      {BinaryToOctal, kRussian, "11111111111{Enter}", "Введите число в двоичной системе...",
       "Число слишком большое, введите другое число..."},
      {HexToDecimal, kEnglish, "80000000{Enter}", "Enter a hexadecimal system number...",
       "Number is too large, enter other..."},
      {HexToBinary, kLithuanian, "100000000{Enter}", "Rinkite sk. 16 systemoje...",
       "Sk. per didelis. Negalima. Rinkite dar..."},
  };
  for (const Case& c : cases) {
    const ScreenRun run = RunScreen(c.screen, c.language, c.script);
    EXPECT_FALSE(run.returned);
    ExpectFrame(run,
                ExpectedEntryFrame().Pass(Cp(c.prompt)).Message(Cp(c.message)).ClearEntryLine(),
                c.script);
  }
}

TEST(EntryScreen, RestOfARejectedLineIsDroppedAndTheNextLineIsTaken) {
  // If the rest of the refused line were kept, the 5 would be converted next and the result would
  // be 101. With the whole line dropped, the 7 from the second line gives 111.
  const ScreenRun run = RunScreen(DecimalToBinary, kEnglish, "x 5{Enter}7{Enter}");
  ExpectFrame(run,
              ExpectedEntryFrame()
                  .Pass(kDecimalPromptEn)
                  .ClearEntryLine()
                  .Typed("7")
                  .Result("111")
                  .Message(kContinueEn),
              "7 is converted, the 5 behind x is not");
}

TEST(EntryScreen, TwoNumbersOnOneLineAreTakenByTwoPasses) {
  // 12 is 8 + 4, binary 1100. The entry line still shows all that was typed, although this pass
  // has used only the first number.
  const ScreenRun first = RunScreen(DecimalToBinary, kEnglish, "12 34{Enter}");
  ExpectFrame(first,
              ExpectedEntryFrame()
                  .Pass(kDecimalPromptEn)
                  .ClearEntryLine()
                  .Typed("12 34")
                  .Result("1100")
                  .Message(kContinueEn),
              "first pass");

  // The second pass takes 34 without any typing: its entry line shows nothing typed.
  const ScreenRun second = RunScreen(DecimalToBinary, kEnglish, "12 34{Enter}x");
  ExpectFrame(second,
              ExpectedEntryFrame()
                  .Pass(kDecimalPromptEn)
                  .ClearEntryLine()
                  .Result("100010")
                  .Message(kContinueEn),
              "second pass");
}

TEST(EntryScreen, HexEntryAfterANumberReadWaitsForANewLine) {
  struct Case {
    std::string script;
  };
  // The line end a number read leaves pending, or a whole second number, is no hex entry.
  const Case cases[] = {{"17{Enter}{Esc}FF{Enter}"}, {"17 34{Enter}{Esc}FF{Enter}"}};
  for (const Case& c : cases) {
    // Both screens run on one rig, so input that the octal screen leaves unread is still there
    // when the hexadecimal screen starts. A new rig for each screen would hide the case under
    // test.
    Rig rig(c.script);
    rig.ctx->language = kEnglish;
    // Esc at the question makes the first screen return. This is asserted because the checks that
    // follow mean nothing if it is still running.
    ASSERT_TRUE(RunScreenOn(rig, OctalToBinary));
    // The second screen takes FF and then runs out of keys at its question, so it does not return.
    EXPECT_FALSE(RunScreenOn(rig, HexToBinary));
    // If the pending line end or the 34 had been taken as the entry, the frame would not show FF
    // typed and its result of eight ones.
    EXPECT_EQ(DescribeDifference(rig.ctx->graphics.Frame(), ExpectedEntryFrame()
                                                                .Pass(kHexPromptEn)
                                                                .ClearEntryLine()
                                                                .Typed("FF")
                                                                .Result("11111111")
                                                                .Message(kContinueEn)
                                                                .Frame()),
              "")
        << c.script;
  }
}

TEST(EntryScreen, AnyKeyButEscStartsANewPassAndArrowScanCodesReachNothing) {
  struct Case {
    Screen screen;
    std::string script;
    std::string_view prompt;
    std::string_view typed;
    std::string_view result;
  };
  // The held-back scan code of Up is 72, an 'H' if it leaked into the line.
  const Case cases[] = {
      {DecimalToBinary, "5{Enter}{Up}7{Enter}", kDecimalPromptEn, "7", "111"},
      {DecimalToBinary, "5{Enter}{F1}7{Enter}", kDecimalPromptEn, "7", "111"},
      {DecimalToBinary, "5{Enter}{Enter}7{Enter}", kDecimalPromptEn, "7", "111"},
      {DecimalToBinary, "5{Enter} 7{Enter}", kDecimalPromptEn, "7", "111"},
      {HexToDecimal, "1{Enter}{Up}FF{Enter}", kHexPromptEn, "FF", "255"},
      {HexToDecimal, "1{Enter}q1A{Enter}", kHexPromptEn, "1A", "26"},
  };
  for (const Case& c : cases) {
    const ScreenRun run = RunScreen(c.screen, kEnglish, c.script);
    EXPECT_FALSE(run.returned);
    // Only the second pass is expected, so nothing of the first number or its result may be left
    // on the screen.
    ExpectFrame(run,
                ExpectedEntryFrame()
                    .Pass(c.prompt)
                    .ClearEntryLine()
                    .Typed(c.typed)
                    .Result(c.result)
                    .Message(kContinueEn),
                c.script);
  }
}

TEST(EntryScreen, AnArrowKeyAnswersOneQuestionOnlyWhenTypingIsStillPending) {
  // The second number of the line is taken without typing, so no line editor runs between the
  // two questions: the arrow's scan code must not answer the second question as well.
  const ScreenRun run = RunScreen(DecimalToBinary, kEnglish, "1 2{Enter}{Up}");
  EXPECT_FALSE(run.returned);
  ExpectFrame(run,
              ExpectedEntryFrame()
                  .Pass(kDecimalPromptEn)
                  .ClearEntryLine()
                  .Result("10")
                  .Message(kContinueEn),
              "the pass of the pending 2 waits at its question");
}

TEST(EntryScreen, EnterOnAnEmptyLineKeepsWaitingOnTheNextRow) {
  // Enter on the empty line moves the cursor to column 1 of row 6, so the 8 is expected at that
  // place and not on the usual entry line. 8 is octal 10.
  const ScreenRun run = RunScreen(DecimalToOctal, kEnglish, "{Enter}8{Enter}");
  ExpectFrame(run,
              ExpectedEntryFrame()
                  .Pass(kDecimalPromptEn)
                  .ClearEntryLine()
                  .Typed("8", 1, 6)
                  .Result("10")
                  .Message(kContinueEn),
              "8 typed on row 6");
}

TEST(EntryScreen, EscAtTheQuestionRaisesOnlyTheSourceSystemMenu) {
  const ScreenRun run = RunScreen(HexToOctal, kEnglish, "FF{Enter}{Esc}");
  // Asserted first because the request is of interest only once the screen has returned; with Esc
  // as the answer there is no further pass.
  ASSERT_TRUE(run.returned);
  ScreenRequest expected;
  expected[Flag::kToOctalMenu] = true;
  // Comparing the whole set of flags, not just kToOctalMenu, also fails the test if another flag
  // is raised beside it.
  EXPECT_EQ(run.ctx().request.flags, expected.flags);
}

}  // namespace
}  // namespace olt::testing
