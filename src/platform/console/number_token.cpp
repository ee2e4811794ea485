/*
 * Turns one token into a status and a 32-bit value, from hexadecimal after a $ or else from signed
 * decimal.
 */
#include "platform/console/number_token.h"

namespace olt {

namespace {

NumberRead ParseHex(std::string_view digits) {
  if (digits.empty()) return {NumberStatus::kNotANumber, 0};
  uint64_t value = 0;
  for (const char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) return {NumberStatus::kNotANumber, 0};
    value = value * 16 + static_cast<uint64_t>(d);
    // Tested at each digit, so the 64-bit value cannot wrap; $FFFFFFFF still passes and comes out
    // as -1.
    if (value > 0xFFFFFFFFu) return {NumberStatus::kOutOfRange, 0};
  }
  return {NumberStatus::kOk, static_cast<int32_t>(static_cast<uint32_t>(value))};
}

}  // namespace

NumberRead ParseNumberToken(std::string_view token) {
  if (!token.empty() && token.front() == '$') return ParseHex(token.substr(1));

  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return {NumberStatus::kNotANumber, 0};

  constexpr int64_t kLimit = int64_t{1} << 31;  // magnitude of the most negative value
  int64_t magnitude = 0;
  bool tooLarge = false;
  for (const char c : token) {
    if (c < '0' || c > '9') return {NumberStatus::kNotANumber, 0};
    // Past the limit the sum stops growing but the scan goes on: 9999999999x is not a number,
    // rather than out of range.
    if (!tooLarge) {
      magnitude = magnitude * 10 + (c - '0');
      tooLarge = magnitude > kLimit;
    }
  }
  // Only a minus sign lets 2147483648 through.
  if (tooLarge || (!negative && magnitude == kLimit)) return {NumberStatus::kOutOfRange, 0};
  return {NumberStatus::kOk, static_cast<int32_t>(negative ? -magnitude : magnitude)};
}

}  // namespace olt
