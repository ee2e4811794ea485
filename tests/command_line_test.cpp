#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/program_exit.h"

namespace olt {
namespace {

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  const KeyScript script = ParseKeyScript("a{Enter}\n{Up}{F1}{F10}{F11}{Ctrl-A}{Ctrl-Z}{{Я{Space}");
  ASSERT_EQ(script.error, "");
  const std::vector<ScriptStep> expected = {
      Key::Char('a'),     Key::Char(13),      Key::Extended(72), Key::Extended(59),
      Key::Extended(68),  Key::Extended(133), Key::Char(1),      Key::Char(26),
      Key::Char('{'),     Key::Char(0x9F),    Key::Char(32)};
  EXPECT_EQ(script.steps, expected);
}

TEST(KeyScript, WaitsAndBreak) {
  const KeyScript script = ParseKeyScript("{Wait:250}{Ctrl-Break}");
  ASSERT_EQ(script.error, "");
  EXPECT_EQ(script.steps, (std::vector<ScriptStep>{ScriptWait{250}, Key::Break()}));
}

TEST(KeyScript, UnknownTokensNameThemselvesAndTheirPosition) {
  struct Case {
    const char* script;
    const char* error;
  };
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

TEST(HeadlessBackend, EndsTheRunWhenTheScriptRunsOut) {
  HeadlessBackend backend({Key::Char('x'), ScriptWait{30}}, 1);
  EXPECT_EQ(backend.WaitKey(), Key::Char('x'));
  EXPECT_FALSE(backend.KeyWaiting()) << "the trailing wait has not passed";
  backend.Sleep(30);
  EXPECT_THROW(backend.KeyWaiting(), ProgramExit);
  EXPECT_THROW(backend.WaitKey(), ProgramExit);
}

TEST(HeadlessBackend, AWaitCountsFromTheKeyBeforeIt) {
  HeadlessBackend backend({Key::Char('a'), ScriptWait{100}, Key::Char('b')}, 1);
  backend.Sleep(500);
  EXPECT_EQ(backend.WaitKey(), Key::Char('a'));  // taken at 500
  backend.Sleep(60);
  EXPECT_FALSE(backend.KeyWaiting());
  EXPECT_EQ(backend.WaitKey(), Key::Char('b'));
  EXPECT_EQ(backend.Now(), 600u);
}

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
  EXPECT_EQ(ParseError({"--keys", "x"}), "--keys, --keys-file and --screenshot need --headless");
  EXPECT_EQ(ParseError({"--headless", "--keys", "a", "--keys-file", "f"}),
            "give --keys or --keys-file, not both");
}

}  // namespace
}  // namespace olt
