/*
 * Converts strings between UTF-8 and CP866, one character at a time.
 */
#include "platform/draw/cp866.h"

namespace olt {

std::string Utf8ToCp866(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    // DecodeUtf8 has already moved pos on, so skipping a malformed sequence cannot stall the loop.
    if (!c) continue;
    if (const auto byte = Cp866FromUnicode(*c)) out.push_back(static_cast<char>(*byte));
  }
  return out;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  for (const char raw : cp866) {
    const auto byte = static_cast<unsigned char>(raw);
    const char32_t c = byte < 0x80 ? byte : kCp866Upper[byte - 0x80];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Three bytes are enough, since each table entry lies below U+10000: U+2588 becomes E2 96
      // 88.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace olt
