#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olt {

// Unicode code points of the CP866 bytes 0x80..0xFF (0x00..0x7F are ASCII).
inline constexpr char32_t kCp866Upper[128] = {
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З',      U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О',
    U'П', U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц',      U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э',
    U'Ю', U'Я', U'а', U'б', U'в', U'г', U'д', U'е',      U'ж', U'з', U'и', U'й', U'к', U'л', U'м',
    U'н', U'о', U'п', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'р', U'с',      U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш',
    U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я', U'Ё',      U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў',
    U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

// The CP866 byte of a code point, if it has one.
constexpr std::optional<uint8_t> Cp866FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  for (int i = 0; i < 128; ++i) {
    if (kCp866Upper[i] == c) return static_cast<uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; nullopt for a malformed sequence
// (pos then moves past its first byte). Overlong forms (C0 80 for NUL, C1 81 for A), UTF-16
// surrogates and code points past U+10FFFF are malformed: each character has one spelling.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else
    return std::nullopt;
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
    ++pos;
  }
  constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kShortest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return c;
}

// A UTF-8 string literal turned into CP866 bytes while compiling; a character without a
// CP866 glyph is a compile error.
template <size_t N>
struct Cp866Literal {
  char bytes[N]{};
  size_t size = 0;

  consteval Cp866Literal(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    size_t pos = 0;
    while (pos < text.size()) {
      const auto c = DecodeUtf8(text, pos);
      if (!c) throw "malformed UTF-8 in a text literal";
      const auto byte = Cp866FromUnicode(*c);
      if (!byte) throw "a text literal holds a character that CP866 lacks";
      bytes[size++] = static_cast<char>(*byte);
    }
  }
};

namespace literals {
template <Cp866Literal L>
constexpr std::string_view operator""_cp866() {
  return std::string_view(L.bytes, L.size);
}
}  // namespace literals

// Run-time conversion for key scripts and tests: characters without a CP866 byte are dropped.
std::string Utf8ToCp866(std::string_view utf8);
std::string Cp866ToUtf8(std::string_view cp866);

}  // namespace olt
