#pragma once
#include <cstdint>
#include <string_view>

namespace olt {

// Language: 0 until the title screen sets it, then one of these.
inline constexpr int16_t kRussian = 1;
inline constexpr int16_t kEnglish = 2;
inline constexpr int16_t kLithuanian = 3;

// One text in its three wordings, as CP866 bytes. Language 0 has no wording.
struct LangText {
  std::string_view russian;
  std::string_view english;
  std::string_view lithuanian;

  constexpr std::string_view For(int16_t language) const {
    switch (language) {
      case kRussian: return russian;
      case kEnglish: return english;
      case kLithuanian: return lithuanian;
      default: return {};
    }
  }
};

}  // namespace olt
