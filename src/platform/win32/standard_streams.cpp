#include "platform/win32/standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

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
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace olt
