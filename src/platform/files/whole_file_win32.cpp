#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/whole_file.h"

namespace olt {

namespace {

std::string SystemMessage(DWORD code) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

// The bytes go to a temporary file beside the target, moved over it only once every byte is
// written and the file closed; on any failure the temporary file is removed.
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return CannotWrite(path, std::strerror(ENOENT));
  struct _stat64 status {};
  if (_stat64(path.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR)) {
    return CannotWrite(path, std::strerror(EISDIR));
  }
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wbx");
  if (file == nullptr) return CannotWrite(path, std::strerror(errno));
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!wrote || !closed) {
    const int error = wrote ? errno : writeError;
    std::remove(temporary.c_str());
    return CannotWrite(path, std::strerror(error));
  }
  if (!MoveFileExA(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    std::remove(temporary.c_str());
    return CannotWrite(path, SystemMessage(error));
  }
  return {};
}

}  // namespace olt
