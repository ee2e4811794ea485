/*
 * Checks that an OpeningComposeTable object, while it lives, lets XCOMPOSEFILE stand only when the
 * table it leads to is a regular file of bounded size, and otherwise points it at /dev/null. Its
 * destructor puts the variable back. The environment belongs to the whole process, so the fixture
 * saves HOME and XCOMPOSEFILE, works in a temporary home folder and restores both.
 */
#include "backends/sdl/compose_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace olt {
namespace {

namespace fs = std::filesystem;

// Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
// variable stays distinct from an empty one.
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// A home folder of its own, with HOME and XCOMPOSEFILE put back as they were afterwards.
class OpeningComposeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHome_ = Env("HOME");
    savedFile_ = Env("XCOMPOSEFILE");
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/olt-compose-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home_ = pattern;
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XCOMPOSEFILE");
  }
  void TearDown() override {
    SetEnv("HOME", savedHome_);
    SetEnv("XCOMPOSEFILE", savedFile_);
    fs::remove_all(home_);
  }

  std::string File(const std::string& name, size_t bytes) const {
    const std::string path = home_ + "/" + name;
    std::ofstream(path) << std::string(bytes, '#');
    return path;
  }
  std::string Fifo(const std::string& name) const {
    const std::string path = home_ + "/" + name;
    // Nothing ever writes to this pipe, so a plain open for reading would hang the test.
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }

  std::string home_;

 private:
  std::optional<std::string> savedHome_;
  std::optional<std::string> savedFile_;
};

TEST_F(OpeningComposeTableTest, ReadsOnlyABoundedRegularTableAndLeavesTheEnvironmentAsItWas) {
  constexpr auto kMax = static_cast<size_t>(OpeningComposeTable::kMaxTableBytes);
  const std::string small = File("small", 100);
  const std::string largest = File("largest", kMax);
  const std::string tooLarge = File("too-large", kMax + 1);
  const std::string fifo = Fifo("pipe");
  const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
      {std::nullopt, false},  // no table of the user's: the empty one
      {small, true},          // a small regular file is the user's choice
      {largest, true},        // as large as is read
      {tooLarge, false},      // larger
      {"/dev/zero", false},   // a device that never ends
      {fifo, false},          // a pipe, which opening would wait on
      {home_ + "/missing", false},
      {home_, false},  // a folder
  };
  for (const auto& [value, kept] : cases) {
    SCOPED_TRACE(value.value_or("(XCOMPOSEFILE unset)"));
    SetEnv("XCOMPOSEFILE", value);
    {
      // The inner braces end the object's life before the last check, which sees what its
      // destructor restored.
      const OpeningComposeTable table;
      EXPECT_EQ(Env("XCOMPOSEFILE"), kept ? value : std::optional<std::string>("/dev/null"));
    }
    EXPECT_EQ(Env("XCOMPOSEFILE"), value);
  }
}

TEST_F(OpeningComposeTableTest, JudgesTheTableInTheHomeFolderTheSameWay) {
  const std::string own = home_ + "/.XCompose";
  {
    SCOPED_TRACE("a small ~/.XCompose");
    File(".XCompose", 100);
    const OpeningComposeTable table;
    EXPECT_EQ(Env("XCOMPOSEFILE"), std::nullopt);
  }
  // mkfifo fails on a name that exists, so the previous table has to go first.
  fs::remove(own);
  {
    SCOPED_TRACE("~/.XCompose a pipe");
    Fifo(".XCompose");
    {
      const OpeningComposeTable table;
      EXPECT_EQ(Env("XCOMPOSEFILE"), "/dev/null");
    }
    EXPECT_EQ(Env("XCOMPOSEFILE"), std::nullopt);
  }
  fs::remove(own);
  {
    SCOPED_TRACE("~/.XCompose a link to /dev/zero");
    // The link must be judged by its target: /dev/zero is no regular file, although the name looks
    // like the user's own table.
    fs::create_symlink("/dev/zero", own);
    const OpeningComposeTable table;
    EXPECT_EQ(Env("XCOMPOSEFILE"), "/dev/null");
  }
}

}  // namespace
}  // namespace olt
