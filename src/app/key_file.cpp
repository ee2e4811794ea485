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
  // One byte past the limit tells a file of exactly the limit from a larger one.
  result.text.resize(kMaxKeyFileBytes + 1);
  size_t size = 0;
  size_t got;
  while (size < result.text.size() &&
         (got = std::fread(result.text.data() + size, 1, result.text.size() - size, file.get())) >
             0) {
    size += got;
  }
  if (std::ferror(file.get())) return fail(std::strerror(errno));
  if (size > kMaxKeyFileBytes) return fail("it is larger than 1 MiB (1048576 bytes)");
  result.text.resize(size);
  result.text.shrink_to_fit();
  return result;
}

}  // namespace olt
