#include "platform/console/clipboard_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/draw/cp866.h"
#include "platform/draw/screen_texts.h"

namespace olt {

std::string CopyText(const ScreenTexts& texts, const EditedLine& line) {
  const std::vector<ScreenText> all = texts.InReadingOrder();
  const auto answer =
      std::find_if(all.begin(), all.end(), [](const ScreenText& text) { return text.answer; });
  if (answer != all.end()) return answer->Utf8();
  if (line.editing && !line.typed.empty()) return Cp866ToUtf8(line.typed);
  std::string lines = ScreenTextLines(texts);
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines;
}

namespace {

constexpr char32_t kThinSpace = U'\u2009';
constexpr char32_t kUnknown = U'?';

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == U'\u00A0' || c == kThinSpace ||
         c == U'\u202F';
}

bool IsSeparator(char32_t c) { return c == U'_' || c == U'\'' || c == U' ' || c == kThinSpace; }

// The prefix a number of each base may carry where it was copied from (code, a debugger).
struct NumberPrefix {
  int base;
  char32_t letter;
};
constexpr std::array kPrefixes = {NumberPrefix{16, U'x'}, NumberPrefix{2, U'b'},
                                  NumberPrefix{8, U'o'}};

// What ends a line: CR, LF, the next-line control and the line and paragraph separators.
bool EndsLine(char32_t c) {
  return c == U'\r' || c == U'\n' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// Characters with no width that web pages and files put into text: the zero-width space, the
// word joiner and the byte-order mark a file's text may begin with.
bool IsInvisible(char32_t c) { return c == U'\u200B' || c == U'\u2060' || c == U'\uFEFF'; }

// The plain ASCII character that typeset or East Asian text writes in another form: the dashes
// a negative number is printed with, and the full-width digits and Latin letters.
char32_t Plain(char32_t c) {
  switch (c) {
    case U'\u2012':  // figure dash
    case U'\u2013':  // en dash
    case U'\u2212':  // minus sign
    case U'\uFE63':  // small hyphen-minus
    case U'\uFF0D':  // full-width hyphen-minus
      return U'-';
    default: break;
  }
  const bool wideDigit = c >= U'\uFF10' && c <= U'\uFF19';
  const bool wideLetter = (c >= U'\uFF21' && c <= U'\uFF3A') || (c >= U'\uFF41' && c <= U'\uFF5A');
  if (wideDigit || wideLetter) return c - 0xFEE0;
  return c;
}

std::u32string FirstLine(std::string_view text) {
  std::u32string line;
  size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<char32_t> c = DecodeUtf8(text, pos);
    if (c && EndsLine(*c)) break;
    if (c && IsInvisible(*c)) continue;
    line.push_back(c ? Plain(*c) : kUnknown);
  }
  return line;
}

std::u32string Trimmed(const std::u32string& line) {
  size_t first = 0;
  size_t end = line.size();
  while (first < end && IsBlank(line[first])) ++first;
  while (end > first && IsBlank(line[end - 1])) --end;
  return line.substr(first, end - first);
}

std::u32string WithoutPrefix(const std::u32string& number, int base) {
  for (const NumberPrefix& prefix : kPrefixes) {
    if (prefix.base != base || number.size() < 2 || number[0] != U'0') continue;
    if (number[1] == prefix.letter || number[1] == prefix.letter - U'a' + U'A') {
      return number.substr(2);
    }
  }
  return number;
}

// The byte typed for c: its CP866 code, '?' for a control code or a character without one.
uint8_t TypedByte(char32_t c, int base) {
  if (base == 16 && c >= U'a' && c <= U'f') c = c - U'a' + U'A';
  if (c < 32 || c == 127) return static_cast<uint8_t>(kUnknown);
  const std::optional<uint8_t> byte = Cp866FromUnicode(c);
  return byte.value_or(static_cast<uint8_t>(kUnknown));
}

}  // namespace

std::vector<Key> PasteKeys(std::string_view text, const EditedLine& line) {
  std::vector<Key> keys;
  if (!line.editing || line.numberBase == 0) return keys;
  const std::u32string number = WithoutPrefix(Trimmed(FirstLine(text)), line.numberBase);
  for (const char32_t c : number) {
    if (keys.size() >= line.room) break;
    if (IsSeparator(c)) continue;
    keys.push_back(Key::Char(TypedByte(c, line.numberBase)));
  }
  return keys;
}

}  // namespace olt
