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

// The value of a hexadecimal digit of either case (0 ... 9, A ... F, a ... f), or -1.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Converts one token: an optional + or -, then decimal digits within the 32-bit range;
// or $ and at most 8 significant hexadecimal digits of either case, taken as a 32-bit pattern.
NumberRead ParseNumberToken(std::string_view token);

}  // namespace olt
