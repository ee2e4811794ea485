/*
 * Passes command lines to ParseOptions and checks either the options it fills in or the message it
 * gives; an empty error means that the line was accepted. Good lines cover both spellings of a
 * value (--seed 7 and --seed=7), the ends of each range and values that begin with a dash. Bad
 * lines go through ParseError, which keeps just the message. The last test compares part of
 * UsageText with the list of named keys written out in full.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace olt {
namespace {

// Takes the vector by value so that a test can pass a braced list straight in; the vector lives
// until ParseOptions has returned, and the message comes back as a string of its own.
std::string ParseError(std::vector<std::string_view> args) { return ParseOptions(args).error; }

TEST(Options, ReadTheCommandLine) {
  const std::vector<std::string_view> args = {"--headless", "--keys", "{Enter}", "--screenshot",
                                              "out.png",    "--seed", "42"};
  const ParsedOptions parsed = ParseOptions(args);
  // Stops here on an error, since the values below say something only about an accepted line.
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.keys, "{Enter}");
  EXPECT_EQ(parsed.options.screenshot, "out.png");
  EXPECT_EQ(parsed.options.seed, 42u);
  // The window options need a line of their own, because --headless refuses --scale and
  // --fullscreen.
  const std::vector<std::string_view> window = {"--scale", "3", "--fullscreen"};
  EXPECT_EQ(ParseOptions(window).options.scale, 3);
  EXPECT_TRUE(ParseOptions(window).options.fullscreen);
}

TEST(Options, RejectBadUseWithAMessage) {
  EXPECT_EQ(ParseError({"--frobnicate"}), "unknown option '--frobnicate'");
  EXPECT_EQ(ParseError({"--scale", "9"}), "--scale needs a number from 1 to 8, not '9'");
  // The whole value must be a number: the 2 at the front of 2x is not enough.
  EXPECT_EQ(ParseError({"--scale", "2x"}), "--scale needs a number from 1 to 8, not '2x'");
  // With no value at all the message ends early; the "not" part appears only when there is
  // something to quote, even an empty string.
  EXPECT_EQ(ParseError({"--scale"}), "--scale needs a number from 1 to 8");
  // "-1" starts with a dash but is no option of the program, so it is taken as the seed's value
  // and refused as a number.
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
  // Some lines break two rules and so fix which one is reported. A bad value comes before a
  // missing script: --headless --seed -5 has no --keys, yet the message is about the seed. The
  // clash of --headless with --scale or --fullscreen comes before it too. Limits are tried just
  // outside: 0 for --scale, 4294967296 for --seed. After -- even --text is refused as a plain
  // argument. The control character cases expect an escape with two hex digits, such as \x07 for
  // the bell.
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
      {{"--", "x"}, "olt takes options only, not 'x' after '--'"},
      {{"--headless", "--keys", "a", "--", "--text"},
       "olt takes options only, not '--text' after '--'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--Scale", "2"}, "unknown option '--Scale'"},
      {{"--Scale=2"}, "unknown option '--Scale=2'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--help="}, "--help takes no value"},
      {{"--scale="}, "--scale needs a number from 1 to 8, not ''"},
      {{"--scale=2", "--scale=3"}, "--scale is given more than once"},
      {{"--scale=2", "--scale", "3"}, "--scale is given more than once"},
      {{"--headless", "--keys", "a", "--seed=x"},
       "--seed needs a whole number from 0 to 4294967295, not 'x'"},
      // An empty file name is refused before the run, not after it.
      {{"--headless", "--keys", "a", "--screenshot", ""}, "--screenshot needs a file name, not ''"},
      {{"--headless", "--keys", "a", "--screenshot="}, "--screenshot needs a file name, not ''"},
      {{"--headless", "--keys-file", ""}, "--keys-file needs a file name, not ''"},
      {{"--headless", "--keys", "a", "--text", ""}, "--text needs a file name, not ''"},
      {{"--headless", "--keys", "a", "--text="}, "--text needs a file name, not ''"},
      // A headless run needs its script.
      {{"--headless"}, "--headless needs --keys SCRIPT or --keys-file FILE"},
      {{"--headless", "--text", "out.txt"}, "--headless needs --keys SCRIPT or --keys-file FILE"},
      // Control characters in what was given are shown, never sent to the terminal.
      {{"--x\x1B]0;PWNED\a\x1B[2J"}, "unknown option '--x\\x1B]0;PWNED\\x07\\x1B[2J'"},
      {{"--scale", "\x1B[2J"}, "--scale needs a number from 1 to 8, not '\\x1B[2J'"},
      {{"--headless", "--seed", "1\n2"},
       "--seed needs a whole number from 0 to 4294967295, not '1\\x0A2'"},
      {{"--", "\x1B[2J"}, "olt takes options only, not '\\x1B[2J' after '--'"},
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
    // Many cases share a message, so the arguments are printed to tell which one failed.
    EXPECT_EQ(ParseError(c.args), c.error) << ::testing::PrintToString(c.args);
  }
}

// Only the program's own options are taken for a forgotten value: a script or a file name may
// start with a dash.
TEST(Options, TakeValuesThatOnlyLookLikeOptions) {
  // The match is with whole option names: --x is none, and -h.png merely begins like -h, which as
  // a bare value is refused in RejectEveryBadValue.
  const std::vector<std::string_view> args = {"--headless", "--keys", "--x", "--screenshot",
                                              "-h.png"};
  const ParsedOptions parsed = ParseOptions(args);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.keys, "--x");
  EXPECT_EQ(parsed.options.screenshot, "-h.png");
  // A repeated flag sets the same thing again, whereas a repeated value is refused even when both
  // are equal, as with --seed 1 --seed 1. A lone dash passes as a script, though in an option's
  // place it is unknown.
  const std::vector<std::string_view> flagsTwice = {"--headless", "--headless", "--keys", "-"};
  EXPECT_EQ(ParseOptions(flagsTwice).error, "") << "a flag given twice loses nothing";
}

// GNU forms: --name=value, and -- at the end of the options.
TEST(Options, TakeTheGnuForms) {
  // The split is at the first =, so --text=t=1.txt gives t=1.txt. The closing -- is accepted
  // because nothing follows it.
  const std::vector<std::string_view> args = {"--headless", "--keys={Enter}", "--screenshot=-x.png",
                                              "--seed=7",   "--text=t=1.txt", "--"};
  const ParsedOptions parsed = ParseOptions(args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.keys, "{Enter}");
  EXPECT_EQ(parsed.options.screenshot, "-x.png");
  EXPECT_EQ(parsed.options.seed, 7u);
  EXPECT_EQ(parsed.options.textFile, "t=1.txt");
  // A value after = is the value even where it looks like an option.
  const std::vector<std::string_view> dashes = {"--headless", "--keys=--screenshot"};
  // As two arguments, --keys --screenshot is refused; the = leaves no doubt that the value was
  // meant.
  EXPECT_EQ(ParseOptions(dashes).options.keys, "--screenshot");
  const std::vector<std::string_view> scale = {"--scale=2"};
  EXPECT_EQ(ParseOptions(scale).error, "");
  EXPECT_EQ(ParseOptions(scale).options.scale, 2);
  // An empty script is a script: the run waits at once.
  const std::vector<std::string_view> empty = {"--headless", "--keys", ""};
  // File names differ: --keys-file, --screenshot and --text refuse an empty value.
  EXPECT_EQ(ParseOptions(empty).error, "");
}

TEST(Options, TakeTheEdgesOfEachRange) {
  const std::vector<std::string_view> scale1 = {"--scale", "1"}, scale8 = {"--scale", "8"};
  EXPECT_EQ(ParseOptions(scale1).options.scale, 1);
  EXPECT_EQ(ParseOptions(scale8).options.scale, 8);
  // The empty script is there because --headless is refused without one.
  const std::vector<std::string_view> seed0 = {"--headless", "--keys", "", "--seed", "0"},
                                      seedMax = {"--headless", "--keys", "", "--seed",
                                                 "4294967295"};
  EXPECT_EQ(ParseOptions(seed0).options.seed, 0u);
  // The largest 32-bit unsigned number; a parser that went through a signed 32-bit type would fail
  // here.
  EXPECT_EQ(ParseOptions(seedMax).options.seed, 4294967295u);
}

// The key-script paragraph of --help lists the named keys from their table, a series by its
// ends, in lines of the help's width.
TEST(Options, TheHelpListsEveryNamedKey) {
  const std::string help = UsageText();
  // Line breaks are part of the comparison, so a new key that shifts the wrapping changes this
  // text. It ends partway through a line, which pins what follows the list without fixing the rest
  // of the help.
  const std::string paragraph =
      "  characters type themselves (UTF-8, so Cyrillic too); {Enter} {Esc} {Backspace} {Tab}\n"
      "  {Space} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F12}\n"
      "  {Ctrl-A}..{Ctrl-Z} {Ctrl-Break}; {Wait:MS} lets MS milliseconds pass; {{ types a brace;\n"
      "  {Paste:TEXT} pastes TEXT as Ctrl+V would (}} in it for a }); line ends in a script are\n"
      "  ignored. --seed seeds the random pixels (default 1).\n"
      "  A key file holds";
  // The heading is put in front so that the list must follow it directly, not just occur
  // somewhere.
  EXPECT_NE(help.find("Key scripts (headless):\n" + paragraph), std::string::npos) << help;
}

}  // namespace
}  // namespace olt
