/*
 * Checks the record of touched 8 by 8 pixel tiles against a set built pixel by pixel. Under fills
 * that reference set, Runs reads the record back row by row, and the table test compares the two,
 * then clears the record and expects nothing left. While reading, Runs also holds the row queries
 * against the tiles it found.
 */
#include "platform/draw/drawn_tiles.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace olt {
namespace {

using Tiles = std::set<std::pair<int, int>>;  // (tile row, tile column)

Tiles Runs(const DrawnTiles& drawn) {
  Tiles tiles;
  for (int ty = 0; ty < DrawnTiles::kRows; ++ty) {
    int lastEnd = -2;
    drawn.ForEachRunInRow(ty, [&](int first, int last) {
      EXPECT_LE(first, last);
      EXPECT_GT(first, lastEnd) << "runs come left to right, apart";
      lastEnd = last;
      for (int tx = first; tx <= last; ++tx) tiles.insert({ty, tx});
    });
    bool empty = true, wide = false;
    for (int tx = 0; tx < DrawnTiles::kColumns; ++tx) {
      if (!tiles.count({ty, tx})) continue;
      empty = false;
      // Three side by side, within one of the row's two words.
      wide = wide || (tx % 64 <= 61 && tiles.count({ty, tx + 1}) && tiles.count({ty, tx + 2}));
    }
    EXPECT_EQ(drawn.RowIsEmpty(ty), empty) << ty;
    EXPECT_EQ(drawn.HasWideRun(ty), wide) << ty;
  }
  return tiles;
}

// Every tile under the pixels, the slow way.
void Under(Tiles& tiles, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) tiles.insert({y / 8, x / 8});
  }
}

TEST(DrawnTiles, RunsAreExactlyTheTilesUnderWhatWasMarked) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 4>> marks;  // left, top, right, bottom
  };
  const std::vector<Case> cases = {
      {"nothing", {}},
      {"one pixel at the origin", {{0, 0, 0, 0}}},
      {"the last pixel", {{639, 479, 639, 479}}},
      {"the columns either side of the words' seam", {{504, 8, 519, 8}}},
      {"a run ending at the seam", {{0, 16, 511, 16}}},
      {"a run starting at the seam", {{512, 16, 639, 16}}},
      {"two tiles, then a gap, then one", {{0, 24, 15, 24}, {24, 24, 24, 24}}},
      {"three tiles across the seam", {{496, 32, 519, 32}}},
      {"a frame's edges", {{0, 0, 639, 0}, {0, 0, 0, 479}, {639, 0, 639, 479}, {0, 479, 639, 479}}},
      {"overlapping boxes", {{10, 10, 100, 30}, {90, 25, 300, 40}, {5, 12, 7, 13}}},
      {"whole frame", {{0, 0, 639, 479}}},
  };
  for (const Case& c : cases) {
    DrawnTiles drawn;
    Tiles expected;
    for (const auto& [left, top, right, bottom] : c.marks) {
      drawn.Mark(left, top, right, bottom);
      Under(expected, left, top, right, bottom);
    }
    EXPECT_EQ(Runs(drawn), expected) << c.name;
    drawn.Clear();
    // Reading again after Clear also checks that the row queries now report every row as empty.
    EXPECT_TRUE(Runs(drawn).empty()) << c.name;
  }
}

}  // namespace
}  // namespace olt
