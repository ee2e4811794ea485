#pragma once
#include <cstdint>
#include <string_view>

namespace olt {

enum class NumberStatus : uint8_t {
  kOk,
  kNotANumber,  // a letter, a lone sign, a stray character
  kOutOfRange,  // digits whose value lies outside -2147483648 .. 2147483647
};

struct NumberRead {
  NumberStatus status = NumberStatus::kNotANumber;
  int32_t value = 0;
  bool operator==(const NumberRead&) const = default;
};

// Whether a, b ... f are hexadecimal digits as well as A ... F.
enum class SmallHexLetters : bool { kRejected, kAccepted };

// The value of a hexadecimal digit, or -1.
constexpr int HexDigitValue(char c, SmallHexLetters small) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (small == SmallHexLetters::kAccepted && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Converts one token: an optional + or -, then decimal digits within the 32-bit range;
// or $ and at most 8 significant hexadecimal digits of either case, taken as a 32-bit pattern.
NumberRead ParseNumberToken(std::string_view token);

}  // namespace olt
