#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/files/whole_file.h"
#include "platform/wide_text.h"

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

// The commonest failures in the words that Linux and the C library use for them, so that one
// failure reads the same on both; the system's own message for the rest.
std::string Reason(DWORD code) {
  struct Known {
    DWORD code;
    int error;
  };
  constexpr Known kKnown[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},   {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_ACCESS_DENIED, EACCES},    {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC}, {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}};
  for (const Known& known : kKnown) {
    if (known.code == code) return std::strerror(known.error);
  }
  // Another program holds the file open without sharing it: its permissions are not at fault.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
    return "it is in use by another program";
  }
  return SystemMessage(code);
}

std::string Failed(const std::string& path) { return CannotWrite(path, Reason(GetLastError())); }

// The full path in the \\?\ form, which takes paths past MAX_PATH (260) characters; empty when
// the path cannot be made full.
std::wstring LongForm(const std::wstring& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return {};
  full.resize(written);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
    done += wrote;
  }
  return true;
}

// A device (NUL, CON, CONOUT$, a serial port, a pipe) is written in place, as on Linux
// /dev/null is: there is no file to replace. Nothing when the name is no device.
std::optional<std::string> WriteDevice(const std::string& path, const std::wstring& wide,
                                       const std::vector<uint8_t>& bytes) {
  const HANDLE device = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (device == INVALID_HANDLE_VALUE) return std::nullopt;
  if (GetFileType(device) == FILE_TYPE_DISK) {
    CloseHandle(device);
    return std::nullopt;
  }
  const bool wrote = WriteAll(device, bytes);
  const std::string error = wrote ? std::string() : Failed(path);
  CloseHandle(device);
  return error;
}

// Whether another program holds the file open without letting it be replaced: a replace is
// refused as "access denied" then, though nothing is wrong with the permissions.
bool HeldByAnother(const std::wstring& path) {
  const HANDLE probe =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A short name of fixed length beside the target, so that it fits wherever the target fits.
std::wstring TemporaryName(const std::wstring& folder, unsigned attempt) {
  wchar_t name[32];
  const unsigned mix = (GetCurrentProcessId() * 2654435761u) ^ GetTickCount() ^ (attempt << 24);
  swprintf(name, 32, L".olt-%08x.tmp", mix);
  return folder + name;
}

}  // namespace

std::FILE* OpenToRead(const std::string& path, std::string& reason) {
  reason.clear();
  const std::wstring wide = LongForm(Wide(path));
  if (path.empty() || wide.empty()) {
    reason = std::strerror(ENOENT);
    return nullptr;
  }
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Windows refuses to open a folder as a file; say what it is.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    reason = folder ? std::strerror(EISDIR) : Reason(error);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  std::FILE* file = fd < 0 ? nullptr : _fdopen(fd, "rb");
  if (file == nullptr) {
    reason = std::strerror(EMFILE);
    if (fd < 0) {
      CloseHandle(handle);
    } else {
      _close(fd);
    }
  }
  return file;
}

// The bytes go to a temporary file beside the target, on the disk before it is moved over the
// target (write-through); on any failure the temporary file is removed.
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return CannotWrite(path, std::strerror(ENOENT));
  const std::wstring wide = Wide(path);
  if (auto device = WriteDevice(path, wide, bytes)) return *device;
  const std::wstring target = LongForm(wide);
  if (target.empty()) return Failed(path);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return CannotWrite(path, std::strerror(EISDIR));
  }
  // A read-only file is refused, as copy refuses it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return Failed(path);
  }
  const size_t slash = target.find_last_of(L'\\');
  const std::wstring folder = target.substr(0, slash + 1);
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = TemporaryName(folder, attempt);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return Failed(path);
  const bool wrote = WriteAll(file, bytes) && FlushFileBuffers(file);
  const DWORD writeError = GetLastError();
  const bool closed = CloseHandle(file);
  if (!wrote || !closed) {
    const DWORD error = wrote ? GetLastError() : writeError;
    DeleteFileW(temporary.c_str());
    SetLastError(error);
    return Failed(path);
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && HeldByAnother(target)) error = ERROR_SHARING_VIOLATION;
    DeleteFileW(temporary.c_str());
    SetLastError(error);
    return Failed(path);
  }
  return {};
}

}  // namespace olt
