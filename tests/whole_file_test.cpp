#include "platform/files/whole_file.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/unprivileged.h"

namespace olt {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<uint8_t> kBytes = {'n', 'e', 'w', '\n', 0, 255};

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("olt-whole-file-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
#ifdef _WIN32
    // The long form, which reaches past 260 characters.
    fs::remove_all("\\\\?\\" + fs::absolute(folder_).string(), ignored);
#endif
    fs::remove_all(folder_, ignored);
  }
  // Everything in the folder, so that a temporary file left behind is seen.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  fs::path folder_;
};

// Names as long as the system takes: the temporary name must fit wherever the target's fits,
// and on Windows a path past 260 characters is written too.
TEST_F(WholeFile, WritesNamesAsLongAsTheSystemTakes) {
  for (const size_t length : {1u, 200u, 248u, 250u, 255u}) {
    const fs::path path = folder_ / std::string(length, 'n');
    EXPECT_EQ(WriteWholeFile(path.string(), kBytes), "") << length;
    EXPECT_EQ(Read(path), std::string(kBytes.begin(), kBytes.end())) << length;
    fs::remove(path);
  }
  fs::path deep = folder_;
  while (deep.string().size() < 300) deep /= std::string(60, 'd');
  fs::create_directories(deep);
  EXPECT_EQ(WriteWholeFile((deep / "x.png").string(), kBytes), "");
  // (The library's own file functions may not reach so deep on Windows: no throwing.)
  std::error_code error;
  EXPECT_TRUE(fs::exists(deep / "x.png", error) || error);
  EXPECT_EQ(Left(), std::vector<std::string>{std::string(60, 'd')}) << "a temporary file was left";
}

TEST_F(WholeFile, ReplacesAnEarlierFileWhole) {
  const fs::path path = folder_ / "x.png";
  std::ofstream(path, std::ios::binary) << "an earlier, longer picture";
  EXPECT_EQ(WriteWholeFile(path.string(), kBytes), "");
  EXPECT_EQ(Read(path), std::string(kBytes.begin(), kBytes.end()));
  EXPECT_EQ(Left(), std::vector<std::string>{"x.png"});
}

// A failed write names the file and leaves nothing behind.
TEST_F(WholeFile, AFailedWriteLeavesNothing) {
  const fs::path path = folder_ / "missing" / "x.png";
  const std::string error = WriteWholeFile(path.string(), kBytes);
  EXPECT_EQ(error.rfind("cannot write '" + path.string() + "': ", 0), 0u) << error;
  EXPECT_EQ(Left(), std::vector<std::string>{});
  EXPECT_NE(WriteWholeFile(folder_.string(), kBytes).find("Is a directory"), std::string::npos);
}

// A read-only file is refused and kept, as a shell's > (or copy) refuses it.
TEST_F(WholeFile, RefusesAReadOnlyFile) {
  const fs::path path = folder_ / "keep.txt";
  std::ofstream(path, std::ios::binary) << "keep";
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifdef _WIN32
  // Under Wine the read-only attribute is the file's mode, which a Wine run as root passes.
  if (std::ofstream(path, std::ios::app).is_open())
    GTEST_SKIP() << "Wine run as root: the read-only attribute does not stop its writes";
#endif
  EXPECT_EQ(WithPermissionsHeld({folder_, path},
                                [&]() -> std::string {
                                  if (std::ofstream(path, std::ios::app).is_open())
                                    return "the read-only file opens for writing";
                                  if (WriteWholeFile(path.string(), kBytes).empty())
                                    return "the read-only file was written";
                                  if (Read(path) != "keep") return "it now holds " + Read(path);
                                  if (Left() != std::vector<std::string>{"keep.txt"})
                                    return "the folder holds more than the file";
                                  return "";
                                }),
            "");
}

// A device is written in place: there is no file to replace.
TEST_F(WholeFile, WritesADeviceInPlace) {
  EXPECT_EQ(WriteWholeFile(kNullDevice, kBytes), "");
#ifndef _WIN32
  EXPECT_TRUE(fs::is_character_file(kNullDevice));
#endif
}

// Control characters in a name are quoted, so that the error stays one line.
TEST_F(WholeFile, QuotesControlCharactersOfTheName) {
  EXPECT_EQ(CannotWrite("a\nb\x1b[31m", "why"), "cannot write 'a\\x0Ab\\x1B[31m': why");
}

}  // namespace
}  // namespace olt
