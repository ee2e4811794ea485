#pragma once
#include <cstdint>
#include <vector>

namespace olt {

// The digit values of |value| in base 2, 8 or 16, least significant first; none for 0.
std::vector<int> SplitDigits(int64_t value, int base);

}  // namespace olt
