#include "platform/script/key_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/named_key_cases.h"

namespace olt {
namespace {

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  const KeyScript script = ParseKeyScript("a{Enter}\n{Up}{F1}{F10}{F11}{Ctrl-A}{Ctrl-Z}{{Я{Space}");
  ASSERT_EQ(script.error, "");
  const std::vector<ScriptStep> expected = {
      Key::Char('a'),    Key::Char(13),      Key::Extended(72), Key::Extended(59),
      Key::Extended(68), Key::Extended(133), Key::Char(1),      Key::Char(26),
      Key::Char('{'),    Key::Char(0x9F),    Key::Char(32)};
  EXPECT_EQ(script.steps, expected);
}

std::string Braced(std::string_view name) { return std::string("{").append(name).append("}"); }

// Every named key, by its name in braces; written back, by its own name unless an earlier one
// names the same key (Ctrl-M is written as Enter).
TEST(KeyScript, EveryNamedKeyGivesItsKeyAndIsWrittenBackByName) {
  for (const testing::NamedKeyCase& c : testing::kNamedKeyCases) {
    const std::string token = Braced(c.name);
    const KeyScript script = ParseKeyScript(token);
    ASSERT_EQ(script.error, "") << token;
    EXPECT_EQ(script.steps, std::vector<ScriptStep>{c.key}) << token;
    const std::string written = KeyScriptText(script.steps);
    const auto first =
        std::find_if(testing::kNamedKeyCases.begin(), testing::kNamedKeyCases.end(),
                     [&](const testing::NamedKeyCase& named) { return named.key == c.key; });
    EXPECT_EQ(written, Braced(first->name)) << token;
  }
}

TEST(KeyScript, WaitsAndBreak) {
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
    const KeyScript parsed = ParseKeyScript(script);
    ASSERT_EQ(parsed.error, "") << script;
    const std::string text = KeyScriptText(parsed.steps);
    const KeyScript again = ParseKeyScript(text);
    EXPECT_EQ(again.error, "") << text;
    EXPECT_EQ(again.steps, parsed.steps) << script << " came back as " << text;
  }
  EXPECT_EQ(KeyScriptText(ParseKeyScript("{Ctrl-M}{Ctrl-H}").steps), "{Enter}{Backspace}");
}

// A paste carries its text as it stands: blanks, line ends, braces (}} for one), any character
// (a paste may hold what CP866 lacks; the paste itself deals with that).
TEST(KeyScript, PasteTokensCarryTheirTextWithDoubledClosingBraces) {
  struct Case {
    const char* script;
    std::vector<ScriptStep> steps;
  };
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
    const std::string text = KeyScriptText(parsed.steps);
    EXPECT_EQ(ParseKeyScript(text).steps, parsed.steps) << c.script << " came back as " << text;
  }
  EXPECT_EQ(KeyScriptText(std::vector<ScriptStep>{ScriptPaste{"}{"}}), "{Paste:}}{}");
}

TEST(KeyScript, PasteTokensThatDoNotCloseOrHoldNoTextAreRefused) {
  struct Case {
    std::string script;
    const char* error;
  };
  const Case cases[] = {
      {"1{Paste:12", "unclosed paste token '{Paste:12' at position 2"},
      {"{Paste:12}}", "unclosed paste token '{Paste:12}}' at position 1"},
      {std::string("{Paste:1\0}", 10), "NUL byte at position 9"},
      {"{Paste:\xC0\x80}", "invalid UTF-8 at position 8"},
      {"{paste:1}", "unknown key token '{paste:1}' at position 1 (did you mean {Paste:1}?)"},
  };
  for (const Case& c : cases) {
    const KeyScript parsed = ParseKeyScript(c.script);
    EXPECT_EQ(parsed.error, c.error) << c.script;
    EXPECT_TRUE(parsed.steps.empty());
  }
}

TEST(KeyScript, UnknownTokensNameThemselvesAndTheirPosition) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case c : {Case{"ab{Foo}", "unknown key token '{Foo}' at position 3"},
                       Case{"{F13}", "unknown key token '{F13}' at position 1"},
                       Case{"{Ctrl-1}", "unknown key token '{Ctrl-1}' at position 1"},
                       Case{"1{Enter", "unknown key token '{Enter' at position 2"},
                       Case{"€", "character at position 1 has no CP866 code"}}) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty());
  }
}

// A wait's number is checked as a number: the message says what is wrong with it.
TEST(KeyScript, WaitsSayWhatIsWrongWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case c : {
           Case{"{Wait:}",
                "wait token '{Wait:}' at position 1 has no number of milliseconds (0 to "
                "2147483647)"},
           Case{"1{Wait:5000000000}",
                "wait token '{Wait:5000000000}' at position 2: its number is "
                "too large (at most 2147483647 milliseconds)"},
           Case{"{Wait:2147483648}",
                "wait token '{Wait:2147483648}' at position 1: its number is "
                "too large (at most 2147483647 milliseconds)"},
           Case{"{Wait:99999999999999999999}",
                "wait token '{Wait:99999999999999999999}' at position 1: its number is too large "
                "(at most 2147483647 milliseconds)"},
           Case{"{Wait:1.5}",
                "wait token '{Wait:1.5}' at position 1: '1.5' is not a whole number "
                "of milliseconds (digits only, 0 to 2147483647)"},
           Case{"{Wait:x}",
                "wait token '{Wait:x}' at position 1: 'x' is not a whole number of "
                "milliseconds (digits only, 0 to 2147483647)"},
           Case{"{Wait: 5}",
                "wait token '{Wait: 5}' at position 1: ' 5' is not a whole number of "
                "milliseconds (digits only, 0 to 2147483647)"},
       }) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty());
  }
  EXPECT_EQ(ParseKeyScript("{Wait:2147483647}").error, "");
}

// A token that is a named key but for the case of its letters or a + for its -, gets a hint.
TEST(KeyScript, MistypedTokensGetTheirRightSpelling) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case c : {
           Case{"{enter}", "unknown key token '{enter}' at position 1 (did you mean {Enter}?)"},
           Case{"{ESC}", "unknown key token '{ESC}' at position 1 (did you mean {Esc}?)"},
           Case{"{Ctrl+A}", "unknown key token '{Ctrl+A}' at position 1 (did you mean {Ctrl-A}?)"},
           Case{"{ctrl+break}",
                "unknown key token '{ctrl+break}' at position 1 (did you mean {Ctrl-Break}?)"},
           Case{"{f1}", "unknown key token '{f1}' at position 1 (did you mean {F1}?)"},
           Case{"{wait:5}", "unknown key token '{wait:5}' at position 1 (did you mean {Wait:5}?)"},
           Case{"{Enterr}", "unknown key token '{Enterr}' at position 1"},
       }) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
  }
}

// A file's errors name the line and the column, in characters; CR LF, LF and CR end a line.
TEST(KeyScript, FilesGiveTheLineAndColumn) {
  struct Case {
    std::string_view script;
    const char* error;
  };
  using namespace std::string_view_literals;
  for (const Case c : {
           Case{"{Bad}", "unknown key token '{Bad}' at line 1, column 1"},
           Case{"12\n{Bad}", "unknown key token '{Bad}' at line 2, column 1"},
           Case{"12\r\nЖЖ{Bad}", "unknown key token '{Bad}' at line 2, column 3"},
           Case{"1\r2\r\n\n3{Bad}", "unknown key token '{Bad}' at line 4, column 2"},
           Case{"\xEF\xBB\xBF{Bad}", "unknown key token '{Bad}' at line 1, column 1"},
           Case{"a\n{Paste:1\n2", "unclosed paste token '{Paste:1\\x0A2' at line 2, column 1"},
           Case{"a\nb\0"sv, "NUL byte at line 2, column 2"},
           Case{"\n{Wait:}",
                "wait token '{Wait:}' at line 2, column 1 has no number of "
                "milliseconds (0 to 2147483647)"},
       }) {
    EXPECT_EQ(ParseKeyScript(c.script, ScriptPositions::kLineAndColumn).error, c.error)
        << ::testing::PrintToString(std::string(c.script));
  }
  // A script on the command line counts characters.
  EXPECT_EQ(ParseKeyScript("12\n{Bad}").error, "unknown key token '{Bad}' at position 4");
}

// Bytes that are no character: each is refused at its position, never typed as something else
// (an overlong A as A, an overlong NUL as a key without a character).
TEST(KeyScript, RefusesMalformedBytesAtTheirPosition) {
  struct Case {
    std::string_view script;
    const char* error;
  };
  using namespace std::string_view_literals;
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
    EXPECT_EQ(script.error, c.error) << ::testing::PrintToString(std::string(c.script));
    EXPECT_TRUE(script.steps.empty());
  }
  // The shortest forms around those edges are characters.
  EXPECT_EQ(ParseKeyScript("\xC2\xA0\xD0\x90\xE2\x96\xA0").steps,
            (std::vector<ScriptStep>{Key::Char(0xFF), Key::Char(0x80), Key::Char(0xFE)}));
}

TEST(KeyScript, SkipsAByteOrderMarkAtTheStart) {
  const KeyScript script = ParseKeyScript("\xEF\xBB\xBF{Esc}x");
  EXPECT_EQ(script.error, "");
  EXPECT_EQ(script.steps, (std::vector<ScriptStep>{Key::Char(27), Key::Char('x')}));
}

// A token left open runs to the end of the script: the message quotes its first 40
// characters (whole characters, not bytes), and shows control bytes as codes, on one line.
TEST(KeyScript, QuotesOnlyTheStartOfABadToken) {
  const KeyScript open = ParseKeyScript("ab{Enter" + std::string(10'000'000, 'x'));
  EXPECT_EQ(open.error, "unknown key token '{Enter" + std::string(34, 'x') + "...' at position 3");
  std::string cyrillic = "{";
  for (int i = 0; i < 50; ++i) cyrillic += "Ж";
  std::string quoted = "{";
  for (int i = 0; i < 39; ++i) quoted += "Ж";
  EXPECT_EQ(ParseKeyScript(cyrillic + "}").error,
            "unknown key token '" + quoted + "...' at position 1");
  // (std::string's own + throughout: GCC 12 warns wrongly of an overlap in "{" + a string.)
  EXPECT_EQ(ParseKeyScript(std::string("{").append(38, 'y') + "}").error,
            "unknown key token '{" + std::string(38, 'y') + "}' at position 1")
      << "a token of 40 characters is quoted whole";
  EXPECT_EQ(ParseKeyScript(std::string("{").append(39, 'y') + "}").error,
            "unknown key token '{" + std::string(39, 'y') + "...' at position 1");
  EXPECT_EQ(ParseKeyScript("{a\nb\x1B[2J}").error,
            "unknown key token '{a\\x0Ab\\x1B[2J}' at position 1");
}

TEST(KeyScript, StepsTakeNoSpareRoom) {
  const KeyScript script = ParseKeyScript(std::string(100'000, '1') + "{Enter}");
  EXPECT_EQ(script.steps.size(), 100'001u);
  EXPECT_EQ(script.steps.capacity(), script.steps.size());
  // A key file of 1 MiB is a million steps: each takes no more room than a key and its kind.
  EXPECT_LE(sizeof(ScriptStep), 8u);
}

// A paste's text stays as long as a step holds it, whatever copies and assignments come.
TEST(KeyScript, APastesTextOutlivesEveryCopyButTheLast) {
  std::vector<ScriptStep> steps;
  {
    const ScriptPaste first(std::string(1000, 'a'));
    steps.push_back(first);
    steps.emplace_back(ScriptPaste("b"));
  }
  std::vector<ScriptStep> copied = steps;
  steps.clear();
  copied[1] = copied[0];
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(std::get<ScriptPaste>(copied[0]).Text(), std::string(1000, 'a'));
  EXPECT_EQ(std::get<ScriptPaste>(copied[1]).Text(), std::string(1000, 'a'));
  const ScriptPaste later("c");  // takes a slot that no step holds any more
  EXPECT_EQ(later.Text(), "c");
  EXPECT_EQ(std::get<ScriptPaste>(copied[0]).Text(), std::string(1000, 'a'));
}

TEST(KeyScript, UnknownBraceTokensAreNamed) {
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case c :
       {Case{"{}", "unknown key token '{}' at position 1"},
        Case{"{enter}", "unknown key token '{enter}' at position 1 (did you mean {Enter}?)"},
        Case{"{Enter }", "unknown key token '{Enter }' at position 1"},
        Case{"{Ctrl-a}", "unknown key token '{Ctrl-a}' at position 1 (did you mean {Ctrl-A}?)"},
        Case{"{F0}", "unknown key token '{F0}' at position 1"},
        // A name is spelt one way: no leading zero, no sign.
        Case{"{F01}", "unknown key token '{F01}' at position 1"},
        Case{"{F+1}", "unknown key token '{F+1}' at position 1"},
        Case{"{Ctrl-AB}", "unknown key token '{Ctrl-AB}' at position 1"},
        Case{"{Ctrl-Pause}", "unknown key token '{Ctrl-Pause}' at position 1"},
        Case{"{Wait:}",
             "wait token '{Wait:}' at position 1 has no number of milliseconds (0 to "
             "2147483647)"},
        Case{"{Wait:-1}",
             "wait token '{Wait:-1}' at position 1: '-1' is not a whole number of "
             "milliseconds (digits only, 0 to 2147483647)"},
        Case{"{Wait:+1}",
             "wait token '{Wait:+1}' at position 1: '+1' is not a whole number of "
             "milliseconds (digits only, 0 to 2147483647)"},
        Case{"{Wait:99999999999}",
             "wait token '{Wait:99999999999}' at position 1: its number is "
             "too large (at most 2147483647 milliseconds)"},
        Case{"{{{", "unknown key token '{' at position 3"},
        Case{"}{", "unknown key token '{' at position 2"},
        Case{"{Up}{Down", "unknown key token '{Down' at position 5"}}) {
    const KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty()) << c.script;
  }
}

}  // namespace
}  // namespace olt
