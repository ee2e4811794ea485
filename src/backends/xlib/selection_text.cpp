/*
 * Converts selection text between UTF-8 and ISO 8859-1, whose codes equal the first 256 of
 * Unicode.
 */
#include "backends/xlib/selection_text.h"

#include "platform/draw/cp866.h"

namespace olt {

std::string Latin1FromUtf8(std::string_view utf8) {
  std::string latin1;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // pos moves on only through DecodeUtf8; bytes it can't decode become '?' too.
    const auto c = DecodeUtf8(utf8, pos);
    latin1.push_back(c && *c <= 0xFF ? static_cast<char>(*c) : '?');
  }
  return latin1;
}

std::string Utf8FromLatin1(std::string_view latin1) {
  std::string utf8;
  for (const char byte : latin1) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else {
      // 0xE9 gives 0xC3 0xA9: its top two bits, then its low six.
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

}  // namespace olt
