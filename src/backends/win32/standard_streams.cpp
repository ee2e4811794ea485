#include "backends/win32/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace olt {

namespace {

bool Usable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void SetUpStandardStreams() {
  const bool haveOut = Usable(STD_OUTPUT_HANDLE);
  const bool haveErr = Usable(STD_ERROR_HANDLE);
  // Started from Explorer there is no console to attach to, and none is opened.
  if ((!haveOut || !haveErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!haveOut) std::freopen("CONOUT$", "w", stdout);
    if (!haveErr) std::freopen("CONOUT$", "w", stderr);
  }
  for (std::FILE* stream : {stdout, stderr}) {
    if (_fileno(stream) >= 0) _setmode(_fileno(stream), _O_BINARY);
  }
}

}  // namespace olt
