/*
 * Checks that an int32_t typed as decimal digits is valued again in base 8, 2 or 10, or refused
 * with an outcome; table rows compare both outcome and value, negative numbers the outcome alone.
 */
#include "entry/digit_entry.h"

#include <gtest/gtest.h>

namespace olt {
namespace {

struct DigitsCase {
  int32_t n;
  int base;
  EntryResult expected;
};

constexpr EntryResult Accepted(int32_t v) { return {EntryOutcome::kAccepted, v}; }
// The value beside a refusal is 0, not the part summed before the foreign digit was met.
constexpr EntryResult kForeign = {EntryOutcome::kForeignDigit, 0};

TEST(DigitsValue, ValuesDecimalDigitsInTheScreensBase) {
  // 777 in base 8 is 7*64 + 7*8 + 7 = 511.
  const DigitsCase cases[] = {
      {17, 8, Accepted(15)},
      {777, 8, Accepted(511)},
      {19, 8, kForeign},    // rejected at its units digit
      {91, 8, kForeign},    // rejected at its tens digit, after the 1 was counted
      {7, 8, Accepted(7)},  // the entry after 91 is valued on its own
      {0, 8, Accepted(0)},
      {10, 8, Accepted(8)},
      {2147477777, 8, Accepted(295600127)},
      {2147483647, 8, kForeign},
      {101, 2, Accepted(5)},
      {1111111111, 2, Accepted(1023)},
      {1000000000, 2, Accepted(512)},
      {2, 2, kForeign},
      {120, 2, kForeign},
      {102, 2, kForeign},
      {0, 2, Accepted(0)},
      {2147483647, 10, Accepted(2147483647)},
      {43981, 10, Accepted(43981)},
  };
  for (const DigitsCase& c : cases) {
    EXPECT_EQ(DigitsValue(c.n, c.base), c.expected) << c.n << " in base " << c.base;
  }
}

TEST(DigitsValue, NegativeNumberIsNeverValued) {
  EXPECT_EQ(DigitsValue(-1, 8).outcome, EntryOutcome::kNegative);
  // The smallest int32_t, spelled as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(DigitsValue(-2147483647 - 1, 2).outcome, EntryOutcome::kNegative);
}

}  // namespace
}  // namespace olt
