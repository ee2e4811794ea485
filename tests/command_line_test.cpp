#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/key_file.h"
#include "app/options.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_exit.h"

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
      std::string_view("a\0b", 3),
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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseError(c.args), c.error) << ::testing::PrintToString(c.args);
  }
}

TEST(Options, TakeTheEdgesOfEachRange) {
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

class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("olt-key-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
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
  const KeyFile empty = ReadKeyFile(Write("empty", ""));
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.text, "");
}

TEST_F(KeyFileTest, AnswersAFileThatCannotBeReadWithItsName) {
  const std::string missing = (dir_ / "missing").string();
  EXPECT_EQ(ReadKeyFile(missing).error,
            "cannot read the key file '" + missing + "': No such file or directory");
  EXPECT_EQ(ReadKeyFile("").error, "cannot read the key file '': No such file or directory");
  // A directory opens, but reading it fails: that is no empty script.
  const std::string directory = dir_.string();
  EXPECT_EQ(ReadKeyFile(directory).error,
            "cannot read the key file '" + directory + "': Is a directory");
  // A path through a regular file fails for every user, root included.
  const std::string through = Write("plain", "{Enter}") + "/keys";
  EXPECT_EQ(ReadKeyFile(through).error,
            "cannot read the key file '" + through + "': Not a directory");
}

TEST_F(KeyFileTest, AnswersAFileWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop reading";
  const std::string locked = Write("locked", "{Enter}");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(ReadKeyFile(locked).error,
            "cannot read the key file '" + locked + "': Permission denied");
}

}  // namespace
}  // namespace olt
