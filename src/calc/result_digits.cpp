#include "calc/result_digits.h"

namespace olt {

std::vector<int> SplitDigits(int64_t value, int base) {
  // The magnitude through unsigned arithmetic, so that no negation can overflow.
  uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const auto b = static_cast<uint64_t>(base);
  std::vector<int> cells;
  while (magnitude != 0) {
    cells.push_back(static_cast<int>(magnitude % b));
    magnitude /= b;
  }
  return cells;
}

}  // namespace olt
