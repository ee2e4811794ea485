/*
 * Maps the request flags to an operation and computes it on two 32-bit operands in 64-bit
 * arithmetic.
 */
#include "calc/operation_rules.h"

#include <array>
#include <utility>

namespace olt {

std::optional<Operation> ChosenOperation(const ScreenRequest& request) {
  static constexpr std::array<std::pair<Flag, Operation>, 4> kByFlag = {{
      {Flag::kOpAdd, Operation::kAdd},
      {Flag::kOpSubtract, Operation::kSubtract},
      {Flag::kOpMultiply, Operation::kMultiply},
      {Flag::kOpDivide, Operation::kDivide},
  }};
  // The first set flag in table order wins, should several be set.
  for (const auto& [flag, operation] : kByFlag) {
    if (request[flag]) return operation;
  }
  return std::nullopt;
}

OperationResult ApplyOperation(Operation operation, int32_t first, int32_t second) {
  // Widened first: |a|, |b| <= 2^31, so a * b <= 2^62 and INT32_MIN / -1 = 2^31 stay in range.
  const int64_t a = first;
  const int64_t b = second;
  switch (operation) {
    case Operation::kAdd: return {a + b};
    case Operation::kSubtract: return {a - b};
    case Operation::kMultiply: return {a * b};
    case Operation::kDivide:
      // Tested before dividing, because integer division by zero is undefined in C++; the 0 is
      // only a filler beside the flag. Otherwise -7 / 2 gives -3.
      if (b == 0) return {0, true};
      return {a / b};  // C++ division truncates toward zero
  }
  return {};
}

}  // namespace olt
