#pragma once
#include <cstdint>
#include <string_view>

namespace olt {

// Language: 0 until the title screen sets it, then one of these.
inline constexpr int16_t kRussian = 1;
inline constexpr int16_t kEnglish = 2;
inline constexpr int16_t kLithuanian = 3;

// Of three things, the one that belongs to a language: none (an empty one) for language 0.
template <typename T>
constexpr T ForLanguage(int16_t language, const T& russian, const T& english, const T& lithuanian) {
  switch (language) {
    case kRussian: return russian;
    case kEnglish: return english;
    case kLithuanian: return lithuanian;
    default: return T{};
  }
}

// One text in its three wordings, as CP866 bytes. Language 0 has no wording.
struct LangText {
  std::string_view russian;
  std::string_view english;
  std::string_view lithuanian;

  constexpr std::string_view For(int16_t language) const {
    return ForLanguage(language, russian, english, lithuanian);
  }
};

}  // namespace olt
