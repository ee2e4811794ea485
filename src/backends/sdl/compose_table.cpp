#include "backends/sdl/compose_table.h"

#include <sys/stat.h>

#include <cstdlib>

namespace olt {

namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";

// The user's own table: XCOMPOSEFILE, else ~/.XCompose where there is one.
std::optional<std::string> UserTable() {
  if (const char* file = std::getenv(kVariable)) return file;
  const char* home = std::getenv("HOME");
  if (home == nullptr) return std::nullopt;
  std::string path = std::string(home) + "/.XCompose";
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return path;
}

// stat, not open: opening a pipe would wait for a writer.
bool Readable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         info.st_size <= OpeningComposeTable::kMaxTableBytes;
}

}  // namespace

OpeningComposeTable::OpeningComposeTable() {
  const auto table = UserTable();
  if (table && Readable(*table)) return;
  if (const char* value = std::getenv(kVariable)) userValue_ = value;
  replaced_ = setenv(kVariable, "/dev/null", 1) == 0;
}

OpeningComposeTable::~OpeningComposeTable() {
  if (!replaced_) return;
  if (userValue_) {
    setenv(kVariable, userValue_->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace olt
