/*
 * Feeds operand pairs to ApplyOperation and request flags to ChosenOperation, and compares what
 * comes back with values written out here. The first two tests cover the arithmetic: exact 64-bit
 * results, and a zero divisor reported through divisionByZero. The last covers the choice: one set
 * flag gives its operation, no flag gives none.
 */
#include "calc/operation_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace olt {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct RuleCase {
  Operation operation;
  int32_t first;
  int32_t second;
  // Wider than the operands because results outgrow them: kMin / -1 is 2147483648, one above kMax,
  // and kMin * kMin is 2^62.
  int64_t expected;
};

TEST(OperationRules, ExactResultsAndTruncatingDivision) {
  // Rounding shows only where the division is inexact: -7 / 2 is -3.5, so truncation gives -3
  // where flooring would give -4.
  const RuleCase cases[] = {
      // Division truncates toward zero, whatever the signs.
      {Operation::kDivide, 7, 2, 3},
      {Operation::kDivide, -7, 2, -3},
      {Operation::kDivide, 7, -2, -3},
      {Operation::kDivide, -7, -2, 3},
      {Operation::kDivide, 1, 5, 0},
      {Operation::kDivide, -1, 5, 0},
      {Operation::kDivide, 0, -5, 0},
      // The minimum divided by -1 has no 32-bit quotient; here it is exact.
      {Operation::kDivide, kMin, -1, 2147483648LL},
      {Operation::kDivide, kMin, 1, kMin},
      {Operation::kDivide, kMax, kMin, 0},
      // Beyond 32 bits: nothing wraps.
      {Operation::kAdd, kMax, 1, 2147483648LL},
      {Operation::kAdd, kMax, kMax, 4294967294LL},
      {Operation::kAdd, kMin, kMin, -4294967296LL},
      {Operation::kSubtract, kMin, 1, -2147483649LL},
      {Operation::kSubtract, kMax, kMin, 4294967295LL},
      {Operation::kSubtract, 5, 9, -4},
      {Operation::kMultiply, 65535, 65535, 4294836225LL},
      {Operation::kMultiply, 295600127, 295600127, 87379435082416129LL},
      {Operation::kMultiply, kMin, kMin, 4611686018427387904LL},
      {Operation::kMultiply, kMin, kMax, -4611686016279904256LL},
      {Operation::kMultiply, -3, -4, 12},
      {Operation::kAdd, -5, 5, 0},
  };
  for (const RuleCase& c : cases) {
    const OperationResult result = ApplyOperation(c.operation, c.first, c.second);
    EXPECT_FALSE(result.divisionByZero)
        << c.first << " op " << static_cast<int>(c.operation) << " " << c.second;
    EXPECT_EQ(result.value, c.expected)
        << c.first << " op " << static_cast<int>(c.operation) << " " << c.second;
  }
}

TEST(OperationRules, DivisionByZeroIsReportedNotMade) {
  // The dividends include 0 and kMin, so 0 / 0 and the extremes are covered too. No value is
  // compared here: with a zero divisor the flag alone is the answer.
  for (const int32_t first : {0, 1, -1, kMin, kMax}) {
    const OperationResult result = ApplyOperation(Operation::kDivide, first, 0);
    EXPECT_TRUE(result.divisionByZero) << first;
  }
  // Only division has a zero to fear.
  EXPECT_FALSE(ApplyOperation(Operation::kMultiply, 7, 0).divisionByZero);
  EXPECT_EQ(ApplyOperation(Operation::kAdd, 7, 0).value, 7);
}

TEST(OperationRules, TheOneSetFlagChoosesTheOperation) {
  ScreenRequest request;
  EXPECT_EQ(ChosenOperation(request), std::nullopt);
  const std::pair<Flag, Operation> flags[] = {{Flag::kOpAdd, Operation::kAdd},
                                              {Flag::kOpSubtract, Operation::kSubtract},
                                              {Flag::kOpMultiply, Operation::kMultiply},
                                              {Flag::kOpDivide, Operation::kDivide}};
  for (const auto& [flag, operation] : flags) {
    // Without this the flags of earlier rounds would stay set, and from the second round on the
    // request would hold more than one.
    request.ClearAll();
    request[flag] = true;
    EXPECT_EQ(ChosenOperation(request), operation);
  }
}

}  // namespace
}  // namespace olt
