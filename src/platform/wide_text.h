#pragma once
// Windows only: the program's texts and names are UTF-8, the system's wide calls take UTF-16.
#ifdef _WIN32
#include <windows.h>

#include <string>

namespace olt {

inline std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
  }
  return wide;
}

}  // namespace olt
#endif
