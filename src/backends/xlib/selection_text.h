#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace olt {

// The most a paste takes from a selection owner: far more than any number prompt holds, and
// little enough that a runaway owner cannot fill the memory.
inline constexpr size_t kLargestSelection = 64 * 1024;

// Text for a STRING request (ISO 8859-1): each character past it as '?'.
std::string Latin1FromUtf8(std::string_view utf8);
// A STRING reply as UTF-8.
std::string Utf8FromLatin1(std::string_view latin1);

}  // namespace olt
