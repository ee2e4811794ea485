/*
 * Turns a signed 64-bit result into digits and draws them from a fixed place on the entry line.
 * Base 10 goes out as one text; other bases are split into cells, which are then drawn in reverse.
 */
#include "entry/result_line.h"

#include <array>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/screen_layout.h"

namespace olt {

namespace {
constexpr std::array<std::string_view, 6> kLetterDigits = {"A", "B", "C", "D", "E", "F"};
}  // namespace

DigitCells SplitDigits(int64_t value, int base) {
  // The magnitude through unsigned arithmetic, so that no negation can overflow.
  uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The base must be at least 2: with 1 the loop below would never end, and 0 would divide by
  // zero.
  const auto b = static_cast<uint64_t>(base);
  DigitCells cells;
  while (magnitude != 0) {
    // For 26 in base 16 this stores 10, then 1, which DrawResult shows as 1A.
    cells.push_back(static_cast<int32_t>(magnitude % b));
    magnitude /= b;
  }
  return cells;
}

void DrawResult(Context& ctx, int64_t value, int base) {
  Graphics& g = ctx.graphics;
  // Set once: each OutText moves the position on, so the sign and digits follow one another.
  g.MoveTo(layout::kResultX, layout::kResultY);
  if (base == 10) {
    ctx.resultText = std::to_string(value);
    g.OutText(ctx.resultText);
    g.MarkAnswerAt(layout::kResultX, layout::kResultY);
    return;
  }
  if (value < 0) g.OutText("-");
  const DigitCells cells = SplitDigits(value, base);
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
    if (*cell >= 10) {
      g.OutText(kLetterDigits[*cell - 10]);
    } else {
      ctx.resultText = std::to_string(*cell);
      g.OutText(ctx.resultText);
    }
  }
  g.MarkAnswerAt(layout::kResultX, layout::kResultY);
}

}  // namespace olt
