#include "app/key_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace olt {

KeyFile ReadKeyFile(const std::string& path) {
  KeyFile result;
  auto fail = [&](int error) {
    result.text.clear();
    result.error = "cannot read the key file '" + path + "': " + std::strerror(error);
    return result;
  };
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    // Windows refuses to open a folder with EACCES; say what it is, as elsewhere.
    const int error = errno;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return fail(EISDIR);
    return fail(error);
  }
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) result.text.append(chunk, got);
  if (std::ferror(file.get())) return fail(errno);
  return result;
}

}  // namespace olt
