#pragma once
// Frames of the calculation screens as the tests expect them, built with the drawing
// primitives from the screens' own coordinates and texts.
#include <string>
#include <string_view>

#include "core/screen_request.h"
#include "platform/draw/graphics.h"
#include "support/entry_frame.h"
#include "support/menu_frame.h"
#include "support/run_script.h"

namespace olt::testing {

enum class Language { kRussian, kEnglish, kLithuanian };
enum class System { kBinary, kOctal, kHex, kDecimal };

// From the start of the program to the chosen calculator, through CALCULATION.
inline std::string ToCalculator(Language language, Flag operation, System system) {
  static constexpr std::string_view kLanguageChoice[] = {"{Left}{Enter}", "{Enter}",
                                                         "{Right}{Enter}"};
  std::string script(kLanguageChoice[static_cast<int>(language)]);
  script += "{Down}{Enter}";
  for (int i = 0; i < static_cast<int>(operation) - static_cast<int>(Flag::kOpAdd); ++i) {
    script += "{Down}";
  }
  script += "{Enter}";
  for (int i = 0; i < static_cast<int>(system); ++i) script += "{Down}";
  script += "{Enter}";
  return script;
}

// An entry screen: the frame, a message in the bar, the typed text echoed from the typing
// position, and the result. All texts are CP866 bytes.
inline Framebuffer EntryFrame(std::string_view message, std::string_view typed = {},
                              std::string_view result = {}) {
  ExpectedEntryFrame frame;
  frame.Pass(message).ClearEntryLine().Typed(typed).Result(result);
  return frame.Frame();
}

// A menu of five items with the box around item `selected` (from 0).
inline Framebuffer MenuFrame(const std::string_view (&items)[5], int selected) {
  return MenuFrame({std::begin(items), std::end(items)}, layout::kMenuBoxRight,
                   layout::kMenuFirstSelectionY + layout::kMenuItemSpacing * selected);
}

}  // namespace olt::testing
