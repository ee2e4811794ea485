#pragma once
// Frames of the calculation screens as the tests expect them, built with the drawing
// primitives from the screens' own coordinates and texts.
#include <string>
#include <string_view>

#include "core/screen_request.h"
#include "platform/graphics.h"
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

// An entry screen: the frame, a message in the bar, the typed text echoed at column 3, row 5,
// and the result from (150, 67). All texts are CP866 bytes.
inline Framebuffer EntryFrame(std::string_view message, std::string_view typed = {},
                              std::string_view result = {}) {
  Graphics g = FreshGraphics();
  g.Rectangle(0, 0, 639, 479);
  g.SetFillPattern(kDitherPattern, 0);
  g.Bar(5, 5, 638, 30);
  g.OutTextXY(10, 20, message);
  g.Bar(5, 60, 638, 80);
  for (size_t i = 0; i < typed.size(); ++i) {
    g.PaintConsoleCell(3 + static_cast<int>(i), 5, static_cast<uint8_t>(typed[i]));
  }
  g.OutTextXY(150, 67, result);
  return g.Frame();
}

// A menu of five items with the box around item `selected` (from 0).
inline Framebuffer MenuFrame(const std::string_view (&items)[5], int selected) {
  Graphics g = FreshGraphics();
  g.Rectangle(0, 0, 639, 479);
  const int selectionY = 160 + 20 * selected;
  g.Rectangle(180, selectionY, 420, selectionY - 15);
  for (int k = 0; k < 5; ++k) g.OutTextXY(200, 150 + 20 * k, items[k]);
  return g.Frame();
}

}  // namespace olt::testing
