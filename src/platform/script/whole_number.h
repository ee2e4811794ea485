#pragma once
#include <charconv>
#include <optional>
#include <string_view>

namespace olt {

// The whole of text as a number in decimal digits (leading zeros allowed, no sign: one rule for
// every number of the command line and the key script); none when the text is empty, holds
// anything else, or does not fit in Int.
template <typename Int>
std::optional<Int> ParseWholeNumber(std::string_view text) {
  Int value{};
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace olt
