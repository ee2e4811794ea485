/*
 * Tests how ParseOptions treats --text, whose file name is optional: when the next word becomes
 * the file, when it is left as an option, and which combinations are refused. Each case passes a
 * word list straight to the parser and compares the parsed fields or the exact error message, so
 * no program run is involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace olt {
namespace {

// --text takes a file only when the next word is no option.
TEST(TextOption, TakesAFileOnlyWhenOneFollows) {
  // An empty file means --text was given without a name; the text flag must be set either way.
  struct Case {
    std::vector<std::string_view> args;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {{"--headless", "--keys", "", "--text"}, std::nullopt},
      {{"--headless", "--keys", "", "--text", "out.txt"}, "out.txt"},
      {{"--headless", "--keys", "", "--text", "--seed", "2"}, std::nullopt},
      {{"--text", "a.txt", "--headless", "--keys", ""}, "a.txt"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    EXPECT_EQ(parsed.error, "") << ::testing::PrintToString(c.args);
    EXPECT_TRUE(parsed.options.text) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.options.textFile, c.file) << ::testing::PrintToString(c.args);
  }
  // Leaving --seed alone is not enough: it must still be parsed as an option, with 2 as its value.
  const std::vector<std::string_view> seeded = {"--headless", "--keys", "",
                                                "--text",     "--seed", "2"};
  EXPECT_EQ(ParseOptions(seeded).options.seed, 2u);
}

TEST(TextOption, NeedsAHeadlessRun) {
  // The refusal must not depend on a file name or on other options coming first.
  for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--text"},
                                                    {"--text", "out.txt"},
                                                    {"--scale", "2", "--text"}}) {
    EXPECT_EQ(ParseOptions(args).error, "--text needs --headless")
        << ::testing::PrintToString(args);
  }
  // A file name may start with '-', as --screenshot's may; only an option is not one.
  const ParsedOptions dashed =
      ParseOptions(std::vector<std::string_view>{"--headless", "--keys", "", "--text", "-x.txt"});
  EXPECT_EQ(dashed.error, "");
  EXPECT_EQ(dashed.options.textFile, std::optional<std::string>("-x.txt"));
  // Both rules in one line: --screenshot is an option, so --text gets no file, while -x.png is no
  // option, so --screenshot takes it despite the dash.
  const ParsedOptions beforeOption = ParseOptions(std::vector<std::string_view>{
      "--headless", "--keys", "", "--text", "--screenshot", "-x.png"});
  EXPECT_EQ(beforeOption.options.textFile, std::nullopt);
  EXPECT_EQ(beforeOption.options.screenshot, std::optional<std::string>("-x.png"));
  // The repeat is refused even though only the second --text has a file.
  EXPECT_EQ(
      ParseOptions(std::vector<std::string_view>{"--headless", "--text", "--text", "a"}).error,
      "--text is given more than once");
  // A value that is missing is not taken from a --text that follows.
  EXPECT_EQ(ParseOptions(std::vector<std::string_view>{"--headless", "--keys", "--text"}).error,
            "--keys needs a value, not the option '--text'");
}

}  // namespace
}  // namespace olt
