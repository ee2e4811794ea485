#include "app/same_file.h"

#include <sys/stat.h>

#include <array>
#include <optional>

#include "platform/files/quoted_name.h"

namespace olt {

namespace {

struct NamedFile {
  const char* option;
  const std::optional<std::string>& path;
};

bool Same(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  const bool firstExists = ::stat(a.c_str(), &first) == 0;
  const bool secondExists = ::stat(b.c_str(), &second) == 0;
  if (firstExists && secondExists) {
    // Windows gives no inode numbers: the names decide there.
    const bool sameFile =
        first.st_ino != 0 ? first.st_dev == second.st_dev && first.st_ino == second.st_ino : a == b;
    return sameFile && (first.st_mode & S_IFMT) == S_IFREG;
  }
  return a == b;
}

}  // namespace

std::string SameFiles(const Options& options) {
  const std::array<NamedFile, 3> files = {NamedFile{"--keys-file", options.keysFile},
                                          NamedFile{"--screenshot", options.screenshot},
                                          NamedFile{"--text", options.textFile}};
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (!files[i].path || !files[j].path || !Same(*files[i].path, *files[j].path)) continue;
      return std::string(files[i].option) + " " + QuotedName(*files[i].path) + " and " +
             files[j].option + " " + QuotedName(*files[j].path) +
             " are the same file: one would destroy the other";
    }
  }
  return {};
}

}  // namespace olt
