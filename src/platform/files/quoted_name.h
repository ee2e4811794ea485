#pragma once
#include <string>
#include <string_view>

namespace olt {

// A file name as an error line quotes it: control bytes (a newline, an escape) written as \xNN,
// so that a name can neither break the one line nor send the terminal a sequence.
inline std::string QuotedName(std::string_view name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      text.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    } else {
      text.push_back(c);
    }
  }
  return text + "'";
}

}  // namespace olt
