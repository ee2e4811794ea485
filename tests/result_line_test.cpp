// The digits a result line draws, least significant first.
#include "entry/result_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace olt {
namespace {

TEST(ResultDigits, SplitsTheMagnitudeLeastSignificantFirst) {
  EXPECT_TRUE(SplitDigits(0, 2).empty());
  EXPECT_EQ(SplitDigits(8, 2), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(SplitDigits(-4, 2), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(SplitDigits(-7, 8), (std::vector<int>{7}));
  EXPECT_EQ(SplitDigits(0xFE01, 16), (std::vector<int>{1, 0, 14, 15}));
  EXPECT_EQ(SplitDigits(-26, 16), (std::vector<int>{10, 1}));
  // The largest magnitudes a calculator can meet.
  EXPECT_EQ(SplitDigits(std::numeric_limits<int64_t>::min(), 16),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}));
  EXPECT_EQ(SplitDigits(4611686018427387904LL, 8).size(), 21u);
}

}  // namespace
}  // namespace olt
