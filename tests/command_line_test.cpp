/*
 * Checks the text forms that drive the program (key scripts, command-line options and key files)
 * and the headless backend that plays a script's steps. ParseKeyScript turns text into steps and
 * KeyScriptText turns steps into text, so two tests send the result of one through the other and
 * compare steps. ParseKeyScript, ParseOptions and ReadKeyFile report failure in an error string
 * that is empty on success. These messages are compared word for word, so rewording one in the
 * program means changing it here too. The backend tests depend on call order, because Sleep and
 * WaitKey move the clock that decides when a key is due.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/key_file.h"
#include "app/options.h"
#include "backends/headless/headless_backend.h"
#include "platform/program_exit.h"
#include "platform/script/key_script.h"

namespace olt {
namespace {

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  // Twelve pieces give eleven steps: the line end after {Enter} adds none, so a script can be
  // broken into lines without typing anything. The doubled brace is one typed brace, and the
  // Cyrillic letter must arrive as its CP866 code, 0x9F, not as its two UTF-8 bytes.
  const KeyScript script = ParseKeyScript("a{Enter}\n{Up}{F1}{F10}{F11}{Ctrl-A}{Ctrl-Z}{{Я{Space}");
  ASSERT_EQ(script.error, "");
  // Function key codes are not one unbroken run: F1 to F10 take 59 to 68, but F11 jumps to 133.
  // Control letters count from 1, so Ctrl-A is 1 and Ctrl-Z is 26.
  const std::vector<ScriptStep> expected = {
      Key::Char('a'),    Key::Char(13),      Key::Extended(72), Key::Extended(59),
      Key::Extended(68), Key::Extended(133), Key::Char(1),      Key::Char(26),
      Key::Char('{'),    Key::Char(0x9F),    Key::Char(32)};
  EXPECT_EQ(script.steps, expected);
}

TEST(KeyScript, WaitsAndBreak) {
  // A wait is a step of its own type beside the keys, and Ctrl-Break is a separate key value, not
  // a control code as Ctrl-A is.
  const KeyScript script = ParseKeyScript("{Wait:250}{Ctrl-Break}");
  ASSERT_EQ(script.error, "");
  EXPECT_EQ(script.steps, (std::vector<ScriptStep>{ScriptWait{250}, Key::Break()}));
}

TEST(KeyScript, WrittenBackItParsesToTheSameSteps) {
  // Every kind of step: named keys, F1 .. F12, control keys that share a code with a named
  // key (Ctrl-M is Enter), a brace, Cyrillic, a wait, Ctrl-Break.
  const std::string_view scripts[] = {
      "a{Enter}{Esc}{Backspace}{Tab}{Space} ",
      "{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
      "{F1}{F5}{F10}{F11}{F12}",
      "{Ctrl-A}{Ctrl-J}{Ctrl-M}{Ctrl-Z}",
      "{{}Жё№{Wait:0}{Wait:2147483647}{Ctrl-Break}",
  };
  for (const std::string_view script : scripts) {
    // Steps are compared rather than texts, because the text may change on the way: {Ctrl-M} has
    // the code of {Enter} and is written back under that name.
    const KeyScript parsed = ParseKeyScript(script);
    ASSERT_EQ(parsed.error, "") << script;
    const std::string text = KeyScriptText(parsed.steps);
    const KeyScript again = ParseKeyScript(text);
    EXPECT_EQ(again.error, "") << text;
    EXPECT_EQ(again.steps, parsed.steps) << script << " came back as " << text;
  }
  // Pins which name wins when two share a code: 13 is written as {Enter} and 8 as {Backspace}. The
  // loop above would pass with either name, since both parse to the same key.
  EXPECT_EQ(KeyScriptText(ParseKeyScript("{Ctrl-M}{Ctrl-H}").steps), "{Enter}{Backspace}");
}

// A paste carries its text as it stands: blanks, line ends, braces (}} for one), any character
// (a paste may hold what CP866 lacks; the paste itself deals with that).
TEST(KeyScript, PasteTokensCarryTheirTextWithDoubledClosingBraces) {
  struct Case {
    const char* script;
    std::vector<ScriptStep> steps;
  };
  // Closing braces are read in pairs from the left, and an unpaired one ends the paste. In the
  // second case the pair after a gives one brace, {{ stays two characters because opening braces
  // are not doubled here, and of the three after c the first two give a brace and the third
  // closes.
  const Case cases[] = {
      {"{Paste: 0xdead_beef }", {ScriptPaste{" 0xdead_beef "}}},
      {"1{Paste:a}}b{{c}}}{Enter}", {Key::Char('1'), ScriptPaste{"a}b{{c}"}, Key::Char(13)}},
      {"{Paste:}", {ScriptPaste{""}}},
      {"{Paste:12\n34€}", {ScriptPaste{"12\n34€"}}},
      {"{Paste:}}}", {ScriptPaste{"}"}}},
      // A } typed after a paste is kept apart from its closing brace by an ignored line end.
      {"{Paste:a}}}\n}}", {ScriptPaste{"a}"}, Key::Char('}'), Key::Char('}')}},
      {"{Paste:}\n}", {ScriptPaste{""}, Key::Char('}')}},
  };
  for (const Case& c : cases) {
    const KeyScript parsed = ParseKeyScript(c.script);
    ASSERT_EQ(parsed.error, "") << c.script;
    EXPECT_EQ(parsed.steps, c.steps) << c.script;
    // The writer has to put something between a paste and a typed closing brace. Without it, the
    // steps for a} and two typed braces would come out as five braces in a row, which read back as
    // the single paste a}}.
    const std::string text = KeyScriptText(parsed.steps);
    EXPECT_EQ(ParseKeyScript(text).steps, parsed.steps) << c.script << " came back as " << text;
  }
  // Only the closing brace is doubled in the written text; the opening one goes out as it is, and
  // the last brace ends the token.
  EXPECT_EQ(KeyScriptText(std::vector<ScriptStep>{ScriptPaste{"}{"}}), "{Paste:}}{}");
}

TEST(KeyScript, PasteTokensThatDoNotCloseOrHoldNoTextAreRefused) {
  struct Case {
    // A std::string rather than a C string, because one script holds a NUL byte and needs its
    // length given: 10 bytes, with the NUL as the ninth.
    std::string script;
    const char* error;
  };
  // In {Paste:12}} the two braces make one literal brace, so nothing is left to close the token.
  // The prefix {Paste: is 7 characters long, which puts the first character of the text at
  // position 8. Token names are case-sensitive, so {paste:1} is no paste at all.
  const Case cases[] = {
      {"1{Paste:12", "unclosed paste token '{Paste:12' at position 2"},
      {"{Paste:12}}", "unclosed paste token '{Paste:12}}' at position 1"},
      {std::string("{Paste:1\0}", 10), "NUL byte at position 9"},
      {"{Paste:\xC0\x80}", "invalid UTF-8 at position 8"},
      {"{paste:1}", "unknown key token '{paste:1}' at position 1"},
  };
  for (const Case& c : cases) {
    const KeyScript parsed = ParseKeyScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    // An error leaves no steps, not even the valid 1 typed before the bad token in the first case,
    // so a caller cannot play half a script.
    EXPECT_TRUE(parsed.steps.empty());
  }
}

TEST(KeyScript, UnknownTokensNameThemselvesAndTheirPosition) {
  struct Case {
    const char* script;
    const char* error;
  };
  // Positions count from 1 and point at the opening brace of the token: after ab, {Foo} starts at
  // 3. A character outside CP866 gets a message of its own, since there is no token to quote.
  for (const Case c : {Case{"ab{Foo}", "unknown key token '{Foo}' at position 3"},
                       Case{"{Wait:x}", "unknown key token '{Wait:x}' at position 1"},
                       Case{"{F13}", "unknown key token '{F13}' at position 1"},
                       Case{"{Ctrl-1}", "unknown key token '{Ctrl-1}' at position 1"},
                       Case{"1{Enter", "unknown key token '{Enter' at position 2"},
                       Case{"€", "character at position 1 has no CP866 code"}}) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty());
  }
}

// Bytes that are no character: each is refused at its position, never typed as something else
// (an overlong A as A, an overlong NUL as a key without a character).
TEST(KeyScript, RefusesMalformedBytesAtTheirPosition) {
  struct Case {
    // A string_view keeps the bytes after an embedded NUL, provided the literal carries the sv
    // suffix; a plain literal is measured only up to its first NUL.
    std::string_view script;
    const char* error;
  };
  using namespace std::string_view_literals;
  // Bad bytes are reported ahead of bad tokens: {En\0ter} is answered with the NUL at position 4,
  // not as an unknown token at position 1. In the last case the bytes are valid UTF-8, but a byte
  // order mark has no CP866 code and is skipped only at the very start.
  const Case cases[] = {
      {"ab\0c"sv, "NUL byte at position 3"},
      {"{En\0ter}"sv, "NUL byte at position 4"},
      {"\xC1\x81", "invalid UTF-8 at position 1"},          // A, overlong
      {"a\xC0\x80", "invalid UTF-8 at position 2"},         // NUL, overlong
      {"\xE0\x80\xAF", "invalid UTF-8 at position 1"},      // '/', overlong in three bytes
      {"\xF0\x80\x80\xAF", "invalid UTF-8 at position 1"},  // '/', overlong in four bytes
      {"\xED\xA0\x80", "invalid UTF-8 at position 1"},      // U+D800, a surrogate
      {"1\xED\xBF\xBF", "invalid UTF-8 at position 2"},     // U+DFFF
      {"\xF4\x90\x80\x80", "invalid UTF-8 at position 1"},  // past U+10FFFF
      {"\x80", "invalid UTF-8 at position 1"},
      {"xy\xD0", "invalid UTF-8 at position 3"},
      {"a\xEF\xBB\xBF", "character at position 2 has no CP866 code"},  // a mark inside
  };
  for (const Case& c : cases) {
    const KeyScript script = ParseKeyScript(c.script);
    // PrintToString shows unprintable bytes as escapes, so a failure on one of these scripts can
    // still be read.
    EXPECT_EQ(script.error, c.error) << ::testing::PrintToString(std::string(c.script));
    EXPECT_TRUE(script.steps.empty());
  }
  // The shortest forms around those edges are characters.
  EXPECT_EQ(ParseKeyScript("\xC2\xA0\xD0\x90\xE2\x96\xA0").steps,
            (std::vector<ScriptStep>{Key::Char(0xFF), Key::Char(0x80), Key::Char(0xFE)}));
}

TEST(KeyScript, SkipsAByteOrderMarkAtTheStart) {
  // Editors may put this mark in front of UTF-8 text. It must add no step and no error, leaving
  // just the two keys.
  const KeyScript script = ParseKeyScript("\xEF\xBB\xBF{Esc}x");
  EXPECT_EQ(script.error, "");
  EXPECT_EQ(script.steps, (std::vector<ScriptStep>{Key::Char(27), Key::Char('x')}));
}

// A token left open runs to the end of the script: the message quotes its first 40
// characters (whole characters, not bytes), and shows control bytes as codes, on one line.
TEST(KeyScript, QuotesOnlyTheStartOfABadToken) {
  // The message must stay short even for a token of ten million characters: {Enter is 6
  // characters, 34 of the x's fill the quote up to 40, and dots mark the cut.
  const KeyScript open = ParseKeyScript("ab{Enter" + std::string(10'000'000, 'x'));
  EXPECT_EQ(open.error, "unknown key token '{Enter" + std::string(34, 'x') + "...' at position 3");
  std::string cyrillic = "{";
  // Each of these letters takes two bytes, so a limit counted in bytes would show up here: the
  // brace and 39 letters are 40 characters but 79 bytes.
  for (int i = 0; i < 50; ++i) cyrillic += "Ж";
  std::string quoted = "{";
  for (int i = 0; i < 39; ++i) quoted += "Ж";
  EXPECT_EQ(ParseKeyScript(cyrillic + "}").error,
            "unknown key token '" + quoted + "...' at position 1");
  // The braces count towards the limit: 38 letters and two braces make exactly 40, so no dots. One
  // letter more makes 41, and the closing brace is what gets cut.
  EXPECT_EQ(ParseKeyScript("{" + std::string(38, 'y') + "}").error,
            "unknown key token '{" + std::string(38, 'y') + "}' at position 1")
      << "a token of 40 characters is quoted whole";
  EXPECT_EQ(ParseKeyScript("{" + std::string(39, 'y') + "}").error,
            "unknown key token '{" + std::string(39, 'y') + "...' at position 1");
  // The escape sequence in this token would clear a terminal if it were printed raw, and the line
  // end would split the message.
  EXPECT_EQ(ParseKeyScript("{a\nb\x1B[2J}").error,
            "unknown key token '{a\\x0Ab\\x1B[2J}' at position 1");
}

TEST(KeyScript, StepsTakeNoSpareRoom) {
  // A vector grown step by step usually ends with unused capacity, which for a long script is
  // memory held for nothing. The check asks for capacity equal to size, here 100,000 digits and
  // one Enter.
  const KeyScript script = ParseKeyScript(std::string(100'000, '1') + "{Enter}");
  EXPECT_EQ(script.steps.size(), 100'001u);
  EXPECT_EQ(script.steps.capacity(), script.steps.size());
}

TEST(HeadlessBackend, EndsTheRunWhenTheScriptRunsOut) {
  // A wait after the last key still has to pass before the run ends, which leaves time for
  // whatever that key started.
  HeadlessBackend backend({Key::Char('x'), ScriptWait{30}}, 1);
  EXPECT_EQ(backend.WaitKey(), Key::Char('x'));
  EXPECT_FALSE(backend.KeyWaiting()) << "the trailing wait has not passed";
  backend.Sleep(30);
  // Both ways of asking for a key end the run by exception once the steps are used up, so a
  // program that only polls stops as well as one that blocks.
  EXPECT_THROW(backend.KeyWaiting(), ProgramExit);
  EXPECT_THROW(backend.WaitKey(), ProgramExit);
}

TEST(HeadlessBackend, AWaitCountsFromTheKeyBeforeIt) {
  HeadlessBackend backend({Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 1);
  // The key a is ready from the start but is taken only at 500, and the wait counts from then, so
  // b is due at 600. At 560 it is not yet waiting, and WaitKey moves the clock over the remaining
  // 40. Had the wait counted from time 0, b would have been ready at once.
  backend.Sleep(500);
  EXPECT_EQ(backend.WaitKey(), Key::Char('a'));  // taken at 500
  backend.Sleep(60);
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_EQ(backend.WaitKey(), Key::Char('b'));
  EXPECT_EQ(backend.Now(), 600u);
}

// Takes the vector by value so that tests can pass a braced list. The views point at string
// literals, which outlive the call.
std::string ParseError(std::vector<std::string_view> args) { return ParseOptions(args).error; }

TEST(Options, ReadTheCommandLine) {
  const std::vector<std::string_view> args = {"--headless", "--keys", "{Enter}", "--screenshot",
                                              "out.png",    "--seed", "42"};
  const ParsedOptions parsed = ParseOptions(args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.keys, "{Enter}");
  EXPECT_EQ(parsed.options.screenshot, "out.png");
  EXPECT_EQ(parsed.options.seed, 42u);
  // Parsed separately because the window options and --headless exclude each other.
  const std::vector<std::string_view> window = {"--scale", "3", "--fullscreen"};
  EXPECT_EQ(ParseOptions(window).options.scale, 3);
  EXPECT_TRUE(ParseOptions(window).options.fullscreen);
}

TEST(Options, RejectBadUseWithAMessage) {
  EXPECT_EQ(ParseError({"--frobnicate"}), "unknown option '--frobnicate'");
  EXPECT_EQ(ParseError({"--scale", "9"}), "--scale needs a number from 1 to 8, not '9'");
  EXPECT_EQ(ParseError({"--scale", "2x"}), "--scale needs a number from 1 to 8, not '2x'");
  EXPECT_EQ(ParseError({"--scale"}), "--scale needs a number from 1 to 8");
  EXPECT_EQ(ParseError({"--headless", "--seed", "-1"}),
            "--seed needs a whole number from 0 to 4294967295, not '-1'");
  // The same message covers all four headless options, whichever of them was given.
  EXPECT_EQ(ParseError({"--keys", "x"}),
            "--keys, --keys-file, --screenshot and --seed need --headless");
  EXPECT_EQ(ParseError({"--headless", "--keys", "a", "--keys-file", "f"}),
            "give --keys or --keys-file, not both");
}

// Every option that takes a value, with each kind of bad value; every answer names the option
// and, where there is one, the value.
TEST(Options, RejectEveryBadValue) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // Numbers must match as a whole: no sign, blank, fraction, hex prefix or trailing letter.
  // 4294967296 is one past the largest 32-bit value and must be refused, not wrapped to 0; the
  // twenty nines do not fit 64 bits either. Clashes between options are found in any order, as
  // --fullscreen before --headless shows, and a repeated value is refused even when both are
  // equal.
  const Case cases[] = {
      {{"--scale"}, "--scale needs a number from 1 to 8"},
      {{"--scale", ""}, "--scale needs a number from 1 to 8, not ''"},
      {{"--scale", "-1"}, "--scale needs a number from 1 to 8, not '-1'"},
      {{"--scale", "0"}, "--scale needs a number from 1 to 8, not '0'"},
      {{"--scale", "99999999999999999999"},
       "--scale needs a number from 1 to 8, not '99999999999999999999'"},
      {{"--scale", "two"}, "--scale needs a number from 1 to 8, not 'two'"},
      {{"--scale", "2.5"}, "--scale needs a number from 1 to 8, not '2.5'"},
      {{"--scale", " 2"}, "--scale needs a number from 1 to 8, not ' 2'"},
      {{"--scale", "+2"}, "--scale needs a number from 1 to 8, not '+2'"},
      {{"--headless", "--seed"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--headless", "--seed", ""}, "--seed needs a whole number from 0 to 4294967295, not ''"},
      {{"--headless", "--seed", "-5"},
       "--seed needs a whole number from 0 to 4294967295, not '-5'"},
      {{"--headless", "--seed", "4294967296"},
       "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--headless", "--seed", "0x10"},
       "--seed needs a whole number from 0 to 4294967295, not '0x10'"},
      {{"--headless", "--keys"}, "--keys needs a value"},
      {{"--headless", "--keys-file"}, "--keys-file needs a value"},
      {{"--headless", "--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "x.png"}, "--keys, --keys-file, --screenshot and --seed need --headless"},
      {{"--keys-file", "k"}, "--keys, --keys-file, --screenshot and --seed need --headless"},
      {{"--seed", "7"}, "--keys, --keys-file, --screenshot and --seed need --headless"},
      {{"--headless", "--scale", "2"},
       "--scale and --fullscreen are for the window, not --headless"},
      {{"--fullscreen", "--headless"},
       "--scale and --fullscreen are for the window, not --headless"},
      {{""}, "unknown option ''"},
      {{"-"}, "unknown option '-'"},
      {{"--"}, "unknown option '--'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--Scale", "2"}, "unknown option '--Scale'"},
      {{"--scale=2"}, "unknown option '--scale=2'"},
      {{"--headless=yes"}, "unknown option '--headless=yes'"},
      {{"--headless", "extra"}, "unknown option 'extra'"},
      // A value given twice would lose the first.
      {{"--headless", "--keys", "a", "--keys", "b"}, "--keys is given more than once"},
      {{"--headless", "--keys-file", "f", "--keys-file", "f"},
       "--keys-file is given more than once"},
      {{"--headless", "--screenshot", "a", "--keys", "x", "--screenshot", "b"},
       "--screenshot is given more than once"},
      {{"--headless", "--seed", "1", "--seed", "1"}, "--seed is given more than once"},
      {{"--scale", "2", "--fullscreen", "--scale", "3"}, "--scale is given more than once"},
      // An option in place of a value: the value was forgotten.
      {{"--headless", "--keys", "--screenshot", "x"},
       "--keys needs a value, not the option '--screenshot'"},
      {{"--headless", "--screenshot", "--keys", "x"},
       "--screenshot needs a value, not the option '--keys'"},
      {{"--headless", "--keys-file", "-h"}, "--keys-file needs a value, not the option '-h'"},
      {{"--scale", "--fullscreen"},
       "--scale needs a number from 1 to 8, not the option '--fullscreen'"},
      {{"--headless", "--seed", "--keys", "x"},
       "--seed needs a whole number from 0 to 4294967295, not the option '--keys'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseError(c.args), c.error) << ::testing::PrintToString(c.args);
  }
}

// Only the program's own options are taken for a forgotten value: a script or a file name may
// start with a dash.
TEST(Options, TakeValuesThatOnlyLookLikeOptions) {
  // The test for a forgotten value compares whole words: -h is an option, but -h.png is not, and
  // --x is no option of this program.
  const std::vector<std::string_view> args = {"--headless", "--keys", "--x", "--screenshot",
                                              "-h.png"};
  const ParsedOptions parsed = ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.keys, "--x");
  EXPECT_EQ(parsed.options.screenshot, "-h.png");
  // A lone dash is refused as an option but is a fine value for --keys.
  const std::vector<std::string_view> flagsTwice = {"--headless", "--headless", "--keys", "-"};
  EXPECT_EQ(ParseOptions(flagsTwice).error, "") << "a flag given twice loses nothing";
}

TEST(Options, TakeTheEdgesOfEachRange) {
  // Both ends of each range belong to it; the tests above refuse the values just outside, 0 and 9
  // for the scale, -1 and 4294967296 for the seed.
  const std::vector<std::string_view> scale1 = {"--scale", "1"}, scale8 = {"--scale", "8"};
  EXPECT_EQ(ParseOptions(scale1).options.scale, 1);
  EXPECT_EQ(ParseOptions(scale8).options.scale, 8);
  const std::vector<std::string_view> seed0 = {"--headless", "--seed", "0"},
                                      seedMax = {"--headless", "--seed", "4294967295"};
  EXPECT_EQ(ParseOptions(seed0).options.seed, 0u);
  EXPECT_EQ(ParseOptions(seedMax).options.seed, 4294967295u);
}

TEST(KeyScript, UnknownBraceTokensAreNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  // In {{{ the first two braces type one brace and the third opens a token that never closes,
  // hence position 3. A closing brace outside a token is an ordinary character, so in }{ only the
  // second is at fault. The long wait exceeds 2147483647, the largest wait accepted above.
  for (const Case c :
       {Case{"{}", "unknown key token '{}' at position 1"},
        Case{"{enter}", "unknown key token '{enter}' at position 1"},
        Case{"{Enter }", "unknown key token '{Enter }' at position 1"},
        Case{"{Ctrl-a}", "unknown key token '{Ctrl-a}' at position 1"},
        Case{"{F0}", "unknown key token '{F0}' at position 1"},
        Case{"{Wait:}", "unknown key token '{Wait:}' at position 1"},
        Case{"{Wait:-1}", "unknown key token '{Wait:-1}' at position 1"},
        Case{"{Wait:+1}", "unknown key token '{Wait:+1}' at position 1"},
        Case{"{Wait:99999999999}", "unknown key token '{Wait:99999999999}' at position 1"},
        Case{"{{{", "unknown key token '{' at position 3"},
        Case{"}{", "unknown key token '{' at position 2"},
        Case{"{Up}{Down", "unknown key token '{Down' at position 5"}}) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty()) << c.script;
  }
}

// Gives each test a folder under the system's temporary directory, with the process id in its name
// so that test processes running side by side do not share files.
class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("olt-key-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Both calls report into this variable instead of throwing, because most tests here never
    // create the file locked and resetting its permissions then fails.
    std::error_code ignored;
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps line ends as given on Windows too. The stream is a temporary that closes
    // at the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(KeyFileTest, ReadsTheWholeFile) {
  const std::string script = "{Enter}\n" + std::string(10000, '1') + "{Enter}";
  const KeyFile read = ReadKeyFile(Write("keys", script));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.text, script);
  // An empty file is a valid, empty script, so success has to be told by the error string and not
  // by the text.
  const KeyFile empty = ReadKeyFile(Write("empty", ""));
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.text, "");
}

TEST_F(KeyFileTest, AnswersAFileThatCannotBeReadWithItsName) {
  // The reasons are the system's own wording for the error, appended after the quoted path; an
  // empty path is still quoted.
  const std::string missing = (dir_ / "missing").string();
  EXPECT_EQ(ReadKeyFile(missing).error,
            "cannot read the key file '" + missing + "': No such file or directory");
  EXPECT_EQ(ReadKeyFile("").error, "cannot read the key file '': No such file or directory");
  // A directory opens, but reading it fails: that is no empty script.
  const std::string directory = dir_.string();
  EXPECT_EQ(ReadKeyFile(directory).error,
            "cannot read the key file '" + directory + "': Is a directory");
  // A path through a regular file fails for every user, root included; Windows finds no
  // such path.
  const std::string through = Write("plain", "{Enter}") + "/keys";
#ifdef _WIN32
  const std::string reason = "No such file or directory";
#else
  const std::string reason = "Not a directory";
#endif
  EXPECT_EQ(ReadKeyFile(through).error, "cannot read the key file '" + through + "': " + reason);
}

TEST_F(KeyFileTest, ReadsUpToOneMebibyteAndRefusesMore) {
  const std::string most(kMaxKeyFileBytes, '1');
  const KeyFile read = ReadKeyFile(Write("most", most));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.text.size(), kMaxKeyFileBytes);
  // One byte over the limit is enough to be refused. /dev/zero never reaches an end, so the reader
  // has to stop by counting what it reads, not by waiting for the end of the file.
  for (const std::string& path : {Write("more", most + "1"), std::string("/dev/zero")}) {
    const KeyFile refused = ReadKeyFile(path);
#ifdef _WIN32
    // Windows refuses every device before reading it (COM1 would never end).
    if (path == "/dev/zero") {
      EXPECT_EQ(refused.error, "cannot read the key file '/dev/zero': it is a device, not a file");
      continue;
    }
#endif
    EXPECT_EQ(refused.error,
              "cannot read the key file '" + path + "': it is larger than 1 MiB (1048576 bytes)");
    // A refused file hands over no text, so its first mebibyte cannot be played as if it were the
    // whole script.
    EXPECT_EQ(refused.text, "");
  }
}

TEST_F(KeyFileTest, AnswersAFileWithoutReadPermission) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps no read permission that a program can take away like this";
#else
  // Root may read a file whatever its mode, so the error expected below would not appear.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop reading";
#endif
  const std::string locked = Write("locked", "{Enter}");
  // TearDown gives the owner these permissions back before it removes the folder.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(ReadKeyFile(locked).error,
            "cannot read the key file '" + locked + "': Permission denied");
}

}  // namespace
}  // namespace olt
