/*
 * Turns UTF-16 text into UTF-8 in one pass: the byte-order mark tells the byte order, then each
 * code unit or surrogate pair becomes one code point, written as one to four bytes.
 */
#include "app/utf16_text.h"

#include <cstdint>

namespace olt {

std::optional<Utf16> Utf16Encoding(std::string_view text) {
  if (text.starts_with("\xFF\xFE")) return Utf16::kLittleEndian;
  if (text.starts_with("\xFE\xFF")) return Utf16::kBigEndian;
  return std::nullopt;
}

namespace {

void AppendUtf8(uint32_t code, std::string& out) {
  auto put = [&](uint32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | code >> 6);
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | code >> 12);
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | code >> 18);
    put(0x80 | (code >> 12 & 0x3F));
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::string_view text, Utf16 encoding, std::string& error) {
  // The mark is dropped without a check, so text must hold at least its two bytes: substr throws
  // on less.
  const std::string_view units = text.substr(2);
  std::string out;
  auto unit = [&](size_t i) {
    const auto first = static_cast<uint8_t>(units[i]);
    const auto second = static_cast<uint8_t>(units[i + 1]);
    return encoding == Utf16::kLittleEndian ? static_cast<uint32_t>(first | second << 8)
                                            : static_cast<uint32_t>(first << 8 | second);
  };
  // Counts code points, not units: a surrogate pair moves it by one, and the mark is left out.
  size_t character = 0;
  auto bad = [&] {
    error = "invalid UTF-16 at position " + std::to_string(character + 1);
    return std::string();
  };
  for (size_t i = 0; i < units.size(); i += 2, ++character) {
    if (i + 1 >= units.size()) return bad();
    uint32_t code = unit(i);
    // A low surrogate met here has no high one before it, since a valid pair is consumed whole
    // below.
    if (code >= 0xDC00 && code <= 0xDFFF) return bad();
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 3 >= units.size()) return bad();
      const uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return bad();
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace olt
