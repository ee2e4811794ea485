#include "backends/win32/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace olt {

namespace {

bool reachNobody = false;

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
  const int fd = _fileno(stream);
  return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

void SetUpStandardStreams() {
  const bool haveOut = Usable(STD_OUTPUT_HANDLE);
  const bool haveErr = Usable(STD_ERROR_HANDLE);
  if (!haveOut || !haveErr) {
    // Started from Explorer there is no console to attach to, and none is opened.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
      if (!haveOut) std::freopen("CONOUT$", "w", stdout);
      if (!haveErr) std::freopen("CONOUT$", "w", stderr);
    } else {
      reachNobody = !haveOut && !haveErr;
    }
  }
  for (std::FILE* stream : {stdout, stderr}) {
    if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
  }
}

bool StreamsReachNobody() { return reachNobody; }

bool WriteStandardStream(std::FILE* stream, std::string_view text) {
  const HANDLE handle = HandleOf(stream);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
  }
  std::fflush(stream);
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace olt
