#include "backends/win32/console_less_message.h"

#include <windows.h>

#include <string>

#include "backends/win32/standard_streams.h"

namespace olt {

namespace {

std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace

void ShowWhereNoConsole(const std::string& lines) {
  if (StandardErrorReachesSomeone()) return;
  MessageBoxW(nullptr, Wide(lines).c_str(), L"OLT", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace olt
