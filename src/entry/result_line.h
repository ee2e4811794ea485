#pragma once
#include <cstdint>
#include <vector>

namespace olt {

struct Context;

// The digits of |value| in a base, cell 0 the least significant; none for 0.
using DigitCells = std::vector<int32_t>;
DigitCells SplitDigits(int64_t value, int base);

// Draws a result on the entry line from layout::kResultX, kResultY. In base 10 the whole number is
// one text (0 included); in the other bases each digit is its own OutText, most significant first,
// letters A to F for 10 to 15, after a minus sign when negative, and 0 draws nothing.
void DrawResult(Context& ctx, int64_t value, int base);

}  // namespace olt
