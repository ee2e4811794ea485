/*
 * Checks ReadKeyFile on real files in a temporary folder: a readable file comes back unchanged
 * with an empty error, and a file that cannot be read gives a message with its path and the
 * reason. The size limit is tested at its exact edge and with a device that never ends. Each test
 * writes its own files through the fixture, which removes the folder afterwards.
 */
#include "app/key_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/unprivileged.h"

namespace olt {
namespace {

class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("olt-key-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Takes the errors of both calls below, so that cleaning up does not throw; most tests have no
    // file named locked.
    std::error_code ignored;
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps line ends as given. The temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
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
  // An empty file is a valid script, so an empty text alone does not mean failure; error tells the
  // two apart.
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
  // Exactly the limit, which must still be read whole; one more byte must be refused.
  const std::string most(kMaxKeyFileBytes, '1');
  const KeyFile read = ReadKeyFile(Write("most", most));
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.text.size(), kMaxKeyFileBytes);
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
    // A refused file leaves no partial script behind.
    EXPECT_EQ(refused.text, "");
  }
}

TEST_F(KeyFileTest, AnswersAFileWithoutReadPermission) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so nothing below runs on Windows.
  GTEST_SKIP() << "Windows keeps no read permission that a program can take away like this";
#endif
  const std::string locked = Write("locked", "{Enter}");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(WithPermissionsHeld({dir_, locked},
                                [&] {
                                  // Answers with an empty string on success and otherwise with the
                                  // error received, so that a failure shows the actual message.
                                  const std::string error = ReadKeyFile(locked).error;
                                  return error == "cannot read the key file '" + locked +
                                                      "': Permission denied"
                                             ? std::string()
                                             : "the error is: " + error;
                                }),
            "");
}

}  // namespace
}  // namespace olt
