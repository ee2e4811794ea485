// Copy and paste: what a copy takes from each kind of screen, and what a paste types at each
// prompt, both as the pure functions give it and through {Paste:...} in a whole run.
#include "platform/console/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/lang_text.h"
#include "core/screens.h"
#include "platform/draw/cp866.h"
#include "platform/script/key_script.h"
#include "support/entry_frame.h"

namespace olt::testing {
namespace {

std::string Typed(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    EXPECT_GE(key.code, 32) << "a paste typed a control key";
    text.push_back(static_cast<char>(key.code));
  }
  return Cp866ToUtf8(text);
}

EditedLine Prompt(int base, size_t room = 126) { return {true, base, "", room}; }

TEST(PasteKeys, CleansTheTextUpForThePrompt) {
  struct Case {
    int base;
    std::string text;
    std::string typed;
  };
  const Case cases[] = {
      // Prefixes, each only at its own prompt.
      {16, " 0xdead_beef ", "DEADBEEF"},
      {16, "0X7fffffff", "7FFFFFFF"},
      {2, " 0xdead_beef ", "0xdeadbeef"},
      {8, " 0xdead_beef ", "0xdeadbeef"},
      {10, " 0xdead_beef ", "0xdeadbeef"},
      {2, "0b1010", "1010"},
      {2, "0B11", "11"},
      {8, "0o17", "17"},
      {10, "0o17", "0o17"},
      {16, "0b1010", "0B1010"},
      {16, "-0x1f", "-0x1F"},
      // Separators inside the number, blanks around it.
      {10, "2\u2009147\u2009483\u2009647", "2147483647"},
      {10, "1'000'000", "1000000"},
      {2, "\t 1111_0000 0101\u00A0\r\n", "111100000101"},
      {10, "1 2", "12"},
      // Capitals at a hexadecimal prompt only.
      {16, "abcdef", "ABCDEF"},
      {10, "abcdef", "abcdef"},
      {16, "ghz", "ghz"},
      {16, "ÿ", "?"},
      // The first line only, and nothing past the line's end.
      {10, "12\n34", "12"},
      {10, "\r\n12", ""},
      {10, "12\u008534", "12"},
      {10, "12\u202834", "12"},
      {10, "12\u202934", "12"},
      // Invisible characters a web page or a file puts into text are left out.
      {10, "\uFEFF12", "12"},
      {10, "1\u200B2\u20603", "123"},
      {16, "\uFEFF0x1f", "1F"},
      // The dashes a negative number is typeset with are minus signs.
      {10, "\u22125", "-5"},
      {10, "\u20125", "-5"},
      {10, "\u20135", "-5"},
      {10, "\uFE635", "-5"},
      {10, "\uFF0D5", "-5"},
      {10, "\u20145", "?5"},
      // Full-width digits and letters are their ASCII forms.
      {10, "\uFF11\uFF17", "17"},
      {16, "\uFF46\uFF26\uFF10", "FF0"},
      {16, "\uFF10\uFF58\uFF11\uFF46", "1F"},
      {10, "\uFF5A", "z"},
      {10, "\uFF01", "?"},
      // What the prompt cannot take is typed, to be refused at Enter: '?' stands for what the
      // line cannot hold (a control code, a character without a CP866 code, broken UTF-8).
      {10, "12z", "12z"},
      {10, "1\t2", "1?2"},
      {10, "1€2", "1?2"},
      {10,
       "1\xFF"
       "2",
       "1?2"},
      {10, "Ж7", "Ж7"},
      {10, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typed(PasteKeys(c.text, Prompt(c.base))), c.typed)
        << "base " << c.base << ", pasting '" << c.text << "'";
  }
}

TEST(PasteKeys, TypesNoMoreThanTheLineHolds) {
  const std::string digits(200, '7');
  EXPECT_EQ(PasteKeys(digits, Prompt(10)).size(), 126u);
  EXPECT_EQ(Typed(PasteKeys("0x1_2_3_4", Prompt(16, 3))), "123");
  EXPECT_TRUE(PasteKeys("1", Prompt(10, 0)).empty());
}

TEST(PasteKeys, TypesNothingOutsideANumberPrompt) {
  EXPECT_TRUE(PasteKeys("17", EditedLine{}).empty());
  EXPECT_TRUE(PasteKeys("17", EditedLine{true, 0, "", 126}).empty());
}

// In a whole run: a paste types what typing the cleaned text types, and never presses Enter.
TEST(PasteScript, TypesAsTheKeysWould) {
  struct Case {
    void (*screen)(Context&);
    const char* pasted;
    const char* typed;
  };
  const Case cases[] = {
      {HexToDecimal, "{Paste: 0x1f }", "1F"},
      {HexToDecimal, "{Paste: 0x1f }{Enter}", "1F{Enter}"},
      {HexToDecimal, "{Paste: 0xdead_beef }{Enter}", "DEADBEEF{Enter}"},
      {BinaryToDecimal, "{Paste:0b1111_0000}{Enter}", "11110000{Enter}"},
      {OctalToBinary, "{Paste:0o17}{Enter}", "17{Enter}"},
      {DecimalToHex, "{Paste:\u22125}{Enter}", "-5{Enter}"},
      {DecimalToHex, "{Paste:2'147'483'647\nnext line}{Enter}", "2147483647{Enter}"},
      // A refused character is answered at Enter, as typing it is.
      {DecimalToHex, "{Paste:12z}{Enter}", "12z{Enter}"},
      {OctalToBinary, "{Paste:0x17}{Enter}", "0x17{Enter}"},
      // Typed after what is typed already, up to the line's end (126 characters).
      {DecimalToHex, "12{Paste:34}{Enter}", "1234{Enter}"},
      {DecimalToHex, "{Paste:1}}}{Enter}", "1}{Enter}"},
      // Pastes in a row, between waits, each fitted to the line as it then stands.
      {DecimalToHex, "{Paste:1}{Paste:}{Wait:10}{Paste:2}{Enter}{Space}{Paste:3}",
       "12{Enter}{Space}3"},
  };
  for (const Case& c : cases) {
    const ScreenRun pasted = RunScreen(c.screen, kEnglish, c.pasted);
    const ScreenRun typed = RunScreen(c.screen, kEnglish, c.typed);
    EXPECT_EQ(DescribeDifference(pasted.Frame(), typed.Frame()), "") << c.pasted;
    EXPECT_EQ(pasted.rig->ctx->console.Line(), typed.rig->ctx->console.Line()) << c.pasted;
  }
  const std::string longPaste = "{Paste:" + std::string(130, '1') + "}";
  const ScreenRun pasted = RunScreen(DecimalToHex, kEnglish, "2" + longPaste);
  const ScreenRun typed = RunScreen(DecimalToHex, kEnglish, "2" + std::string(125, '1'));
  EXPECT_EQ(DescribeDifference(pasted.Frame(), typed.Frame()), "");
  EXPECT_EQ(pasted.rig->ctx->console.Line().room, 0u);
}

TEST(PasteScript, DoesNothingOutsideAPrompt) {
  // On the opening picture, the language choice and a menu, a paste is no key at all.
  for (const std::string_view keys : {"{Space}", "{Space}{Right}", "{Space}{Enter}{Down}"}) {
    const ScriptRun plain = RunScript(std::string(keys) + "{Enter}");
    const ScriptRun pasted = RunScript(std::string(keys) + "{Paste:17}{Enter}");
    EXPECT_EQ(pasted.status, plain.status) << keys;
    EXPECT_EQ(DescribeDifference(pasted.Frame(), plain.Frame()), "") << keys;
  }
  // Nor at "Press Esc to exit or any key to continue...", after a result.
  const ScreenRun pasted = RunScreen(OctalToBinary, kEnglish, "17{Enter}{Paste:5}");
  const ScreenRun plain = RunScreen(OctalToBinary, kEnglish, "17{Enter}");
  EXPECT_EQ(DescribeDifference(pasted.Frame(), plain.Frame()), "");
}

std::string CopyAfter(void (*screen)(Context&), std::string_view script) {
  const ScreenRun run = RunScreen(screen, kEnglish, script);
  return CopyText(run.ctx().graphics.Texts(), run.rig->ctx->console.Line());
}

TEST(CopyText, TakesTheResultAsDrawn) {
  struct Case {
    void (*screen)(Context&);
    const char* script;
    const char* copied;
  };
  const Case cases[] = {
      {OctalToBinary, "17{Enter}", "1111"},
      {HexToDecimal, "7FFFFFFF{Enter}", "2147483647"},
      {BinaryToDecimal, "0{Enter}", "0"},
      {DecimalToHex, "255{Enter}", "FF"},
      // Where a line is typed and no result is shown yet, the typed line.
      {DecimalToHex, "12 3", "12 3"},
      {HexToDecimal, "Ж1", "Ж1"},
      // A rejection answered, the line typed afresh.
      {DecimalToHex, "12z{Enter}9", "9"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyAfter(c.screen, c.script), c.copied) << c.script;
  // Nothing typed yet: the screen's texts, as --text prints them but for the last line end.
  EXPECT_EQ(CopyAfter(DecimalToHex, ""), "Enter a decimal system number...");
  // 0 in a system other than decimal is drawn as nothing: there is no result to take.
  EXPECT_EQ(CopyAfter(DecimalToHex, "0{Enter}"), "Press Esc to exit or any key to continue...\n0");
}

TEST(CopyText, TakesANegativeResultOfACalculation) {
  // The binary calculator's subtraction of 10 from 1.
  const ScriptRun run = RunScript("{Space}{Enter}{Down}{Enter}{Down}{Enter}{Enter}1 10{Enter}");
  EXPECT_EQ(CopyText(run.ctx->graphics.Texts(), run.ctx->console.Line()), "-1");
}

TEST(CopyText, TakesEveryTextElsewhere) {
  const ScriptRun menu = RunScript("{Space}{Enter}{Down}");
  EXPECT_EQ(CopyText(menu.ctx->graphics.Texts(), menu.ctx->console.Line()),
            "TRANSLATION\n> CALCULATION\nHELP\nABOUT\nEXIT");
  const ScriptRun flags = RunScript("{Space}");
  EXPECT_EQ(CopyText(flags.ctx->graphics.Texts(), flags.ctx->console.Line()),
            "Русский\n> English\nLietuvių");
  // Once the result's screen is left, the result is no answer any more.
  const ScriptRun back = RunScript("{Space}{Enter}{Enter}{Enter}{Enter}17{Enter}{Esc}");
  EXPECT_EQ(CopyText(back.ctx->graphics.Texts(), back.ctx->console.Line()).find("1111"),
            std::string::npos);
}

}  // namespace
}  // namespace olt::testing
