#include "entry/hex_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace olt {
namespace {

struct HexCase {
  std::string text;
  EntryResult expected;
};

constexpr EntryResult Accepted(int32_t v) { return {EntryOutcome::kAccepted, v}; }
constexpr EntryResult kForeign = {EntryOutcome::kForeignDigit, 0};
constexpr EntryResult kNegative = {EntryOutcome::kNegative, 0};
constexpr EntryResult kTooLarge = {EntryOutcome::kTooLarge, 0};

TEST(HexDigitsValue, ChecksSignThenCharactersThenValues) {
  const HexCase cases[] = {
      {"FF", Accepted(255)},
      {"7FFFFFFF", Accepted(2147483647)},
      {"0000000001F", Accepted(31)},
      {"00000000FF", Accepted(255)},
      {"0000000000FF", Accepted(255)},
      {"1A", Accepted(26)},
      {"ABCDEF", Accepted(0xABCDEF)},
      {"1000", Accepted(4096)},
      {"", Accepted(0)},  // Enter alone
      {"0", Accepted(0)},
      {"0000000000000000000", Accepted(0)},
      {"1a", kForeign},
      {"ff", kForeign},
      {"1 A", kForeign},
      {"G", kForeign},
      {"+1", kForeign},
      {"1-2", kForeign},
      {"   ", kForeign},  // a line of spaces is not an empty line
      {"FF ", kForeign},
      {"-1A", kNegative},
      {"-", kNegative},
      {"-zz", kNegative},  // the sign check comes first
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(HexDigitsValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(HexDigitsValue, ValuesBeyond7FFFFFFFAreTooLargeNotWrapped) {
  const HexCase cases[] = {
      {"80000000", kTooLarge},       // eight digits from 8 up would wrap negative
      {"FFFFFFFF", kTooLarge},       // would be -1
      {"100000000", kTooLarge},      // nine digits: the ninth would be lost
      {"100000001", kTooLarge},      // would come out as 1
      {"0000080000000", kTooLarge},  // leading zeros do not hide it
      {"00007FFFFFFF", Accepted(2147483647)},
      {"1FFFFFFFFFFFFFFFF", kTooLarge},
      {"8000000G", kForeign},  // a foreign character is told before the size
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(HexDigitsValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace olt
