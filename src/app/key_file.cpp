#include "app/key_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include "app/utf16_text.h"
#include "platform/files/quoted_name.h"
#include "platform/files/whole_file.h"

namespace olt {

namespace {

#ifdef _WIN32
// A serial port or a console never ends: reading one as a key file would wait for ever.
bool IsDiskFile(std::FILE* file) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return GetFileType(handle) == FILE_TYPE_DISK;
}
#else
bool IsDiskFile(std::FILE*) { return true; }
#endif

}  // namespace

KeyFile ReadKeyFile(const std::string& path) {
  KeyFile result;
  auto fail = [&](const std::string& reason) {
    result.text.clear();
    result.error = "cannot read the key file " + QuotedName(path) + ": " + reason;
    return result;
  };
#ifdef _WIN32
  std::string reason;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenToRead(path, reason), std::fclose);
  if (!file) return fail(reason);
#else
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) {
    // A folder: say what it is, as elsewhere.
    const int error = errno;
    struct stat info {};
    const bool folder = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return fail(std::strerror(folder ? EISDIR : error));
  }
#endif
  if (!IsDiskFile(file.get())) return fail("it is a device, not a file");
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
  // Windows PowerShell 5.1 saves text as UTF-16 with a byte-order mark.
  if (const auto utf16 = Utf16Encoding(result.text)) {
    std::string error;
    result.text = Utf16ToUtf8(result.text, *utf16, error);
    if (!error.empty()) return fail(error);
  }
  return result;
}

}  // namespace olt
