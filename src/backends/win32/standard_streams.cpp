#include "backends/win32/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

namespace olt {

namespace {

// The console attached to when the handles handed over reached nothing, through a handle of
// the program's own: the C library's streams cannot be pointed at it once the program is
// running (reopening them on CONOUT$ fails under Wine).
HANDLE attached = INVALID_HANDLE_VALUE;
bool outToAttached = false;
bool errToAttached = false;
bool errReaches = false;

// A handle that output reaches: a file, a pipe, a device, or a console this process is
// attached to. A console handle handed over by the parent is not, before AttachConsole: a
// write of nothing tells (it fails there, and succeeds on NUL, which is no console either).
bool Usable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_UNKNOWN) return false;
  if (type != FILE_TYPE_CHAR) return true;
  DWORD written = 0;
  return WriteFile(handle, "", 0, &written, nullptr) != 0;
}

HANDLE HandleOf(std::FILE* stream) {
  if (stream == stdout && outToAttached) return attached;
  if (stream == stderr && errToAttached) return attached;
  const int fd = _fileno(stream);
  return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

HANDLE OpenConsoleOutput() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// UTF-8 to a console as UTF-16, in pieces the console takes whole.
bool WriteConsoleText(HANDLE console, std::string_view text) {
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return text.empty();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

}  // namespace

void SetUpStandardStreams() {
  const bool haveOut = Usable(STD_OUTPUT_HANDLE);
  const bool haveErr = Usable(STD_ERROR_HANDLE);
  // Started from Explorer there is no console to attach to, and none is opened.
  if ((!haveOut || !haveErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    attached = OpenConsoleOutput();
    if (attached != INVALID_HANDLE_VALUE) {
      outToAttached = !haveOut;
      errToAttached = !haveErr;
    }
  }
  errReaches = haveErr || errToAttached;
  for (std::FILE* stream : {stdout, stderr}) {
    if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
  }
}

bool StandardErrorReachesSomeone() { return errReaches; }

bool WriteStandardStream(std::FILE* stream, std::string_view text) {
  const HANDLE handle = HandleOf(stream);
  if (!IsConsole(handle)) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
  }
  std::fflush(stream);
  return WriteConsoleText(handle, text);
}

bool NamesConsole(std::string_view path) {
  std::string name;
  for (const char c : path) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.starts_with("\\\\.\\")) name.erase(0, 4);
  if (name.ends_with(":")) name.pop_back();
  return name == "CON" || name == "CONOUT$";
}

std::optional<bool> WriteToConsoleDevice(std::string_view text) {
  HANDLE console = attached;
  const bool own = console == INVALID_HANDLE_VALUE;
  if (own) console = OpenConsoleOutput();
  if (console == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<bool> wrote;
  if (IsConsole(console)) wrote = WriteConsoleText(console, text);
  if (own) CloseHandle(console);
  return wrote;
}

}  // namespace olt
