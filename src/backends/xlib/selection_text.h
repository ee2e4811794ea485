#pragma once
#include <string>
#include <string_view>

namespace olt {

// Text for a STRING request (ISO 8859-1): each character past it as '?'.
std::string Latin1FromUtf8(std::string_view utf8);
// A STRING reply as UTF-8.
std::string Utf8FromLatin1(std::string_view latin1);

}  // namespace olt
