#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace olt {

enum class Utf16 { kLittleEndian, kBigEndian };

// The encoding that text's byte-order mark names, if it starts with a UTF-16 one.
std::optional<Utf16> Utf16Encoding(std::string_view text);

// The UTF-16 text after its byte-order mark, as UTF-8; error tells an odd length or a lone
// surrogate, with the character's position, and the text is then empty.
std::string Utf16ToUtf8(std::string_view text, Utf16 encoding, std::string& error);

}  // namespace olt
