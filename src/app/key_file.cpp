#include "app/key_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace olt {

KeyFile ReadKeyFile(const std::string& path) {
  KeyFile result;
  auto fail = [&](const std::string& reason) {
    result.text.clear();
    result.error = "cannot read the key file '" + path + "': " + reason;
    return result;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    // Windows refuses to open a folder with EACCES; say what it is, as elsewhere.
    const int error = errno;
    struct stat info {};
    const bool folder = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return fail(std::strerror(folder ? EISDIR : error));
  }
  // Read in chunks, so that a short file takes only its own room; one byte past the limit
  // tells a file of exactly the limit from a larger one.
  char chunk[4096];
  size_t got;
  while (result.text.size() <= kMaxKeyFileBytes &&
         (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    result.text.append(chunk, got);
  }
  if (std::ferror(file.get())) return fail(std::strerror(errno));
  if (result.text.size() > kMaxKeyFileBytes) return fail("it is larger than 1 MiB (1048576 bytes)");
  return result;
}

}  // namespace olt
