#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "platform/framebuffer.h"

namespace olt {

// Which 8 x 8 tiles have been drawn on since the picture was last blanked: every other tile is
// still black, so blanking needs to clear, and mark as drawn on, only these. One bit a tile, a
// tile row in two words (columns 0..63, then 64..79).
class DrawnTiles {
 public:
  static constexpr int kColumns = Framebuffer::kTileColumns;
  static constexpr int kRows = Framebuffer::kTileRows;
  static_assert(kColumns <= 128, "a tile row fits two words");

  // Marks the tiles under the pixels left..right, top..bottom, which lie on the frame.
  void Mark(int left, int top, int right, int bottom) {
    const uint64_t low = Bits(left / Framebuffer::kTile, right / Framebuffer::kTile, 0);
    const uint64_t high = Bits(left / Framebuffer::kTile, right / Framebuffer::kTile, 64);
    for (int ty = top / Framebuffer::kTile; ty <= bottom / Framebuffer::kTile; ++ty) {
      rows_[ty][0] |= low;
      rows_[ty][1] |= high;
    }
  }

  void MarkAll() { Mark(0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1); }
  void Clear() { rows_ = {}; }

  // Whether three tiles side by side are marked in the row (within one of its words).
  bool HasWideRun(int tileRow) const {
    const auto wide = [](uint64_t bits) { return (bits & bits >> 1 & bits >> 2) != 0; };
    return wide(rows_[tileRow][0]) || wide(rows_[tileRow][1]);
  }

  bool RowIsEmpty(int tileRow) const { return (rows_[tileRow][0] | rows_[tileRow][1]) == 0; }

  // Calls run(firstColumn, lastColumn) for each run of marked tiles in the row.
  template <typename Run>
  void ForEachRunInRow(int tileRow, Run&& run) const {
    for (int word = 0; word < 2; ++word) {
      uint64_t bits = rows_[tileRow][word];
      while (bits != 0) {
        const int first = std::countr_zero(bits);
        const int length = std::countr_one(bits >> first);
        run(64 * word + first, 64 * word + first + length - 1);
        bits = first + length >= 64 ? 0 : bits & (~uint64_t{0} << (first + length));
      }
    }
  }

 private:
  // The bits of the columns first..last that fall in the word holding columns base..base+63.
  static constexpr uint64_t Bits(int first, int last, int base) {
    first = first < base ? 0 : first - base;
    last = last > base + 63 ? 63 : last - base;
    if (last < first || last < 0 || first > 63) return 0;
    return (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first);
  }

  std::array<std::array<uint64_t, 2>, kRows> rows_{};
};

}  // namespace olt
