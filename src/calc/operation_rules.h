#pragma once
#include <cstdint>
#include <optional>

#include "core/screen_request.h"

namespace olt {

enum class Operation : uint8_t { kAdd, kSubtract, kMultiply, kDivide };

// The operation whose flag is set; the operation menu leaves exactly one of them set.
std::optional<Operation> ChosenOperation(const ScreenRequest& request);

struct OperationResult {
  int64_t value = 0;
  bool divisionByZero = false;  // no division was made
};

// The exact result of two 32-bit values: every sum, difference, product and quotient of them
// fits in 64 bits. Division truncates toward zero.
OperationResult ApplyOperation(Operation operation, int32_t first, int32_t second);

}  // namespace olt
