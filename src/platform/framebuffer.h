#pragma once
#include <array>
#include <cstdint>

namespace olt {

// The 640 x 480 surface as colour numbers 0..15, one byte a pixel, row by row.
struct Framebuffer {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  std::array<uint8_t, kWidth * kHeight> pixels{};
  // Bumped by every drawing operation, so a backend can skip presenting an unchanged frame.
  uint64_t version = 0;

  static constexpr int kTile = 8;
  static constexpr int kTileColumns = kWidth / kTile;
  static constexpr int kTileRows = kHeight / kTile;
  // The version at which each 8 x 8 tile was last drawn on: a backend that holds the frame as
  // it stood at an earlier version compares only the tiles drawn on since.
  std::array<uint64_t, kTileColumns * kTileRows> tileVersion{};
  // The latest tile version of each row of tiles, so that a present passes over the rows that
  // nothing was drawn on without looking at their 80 tiles.
  std::array<uint64_t, kTileRows> tileRowVersion{};

  // Marks the tiles under the pixels left..right, top..bottom (clipped to the frame) as drawn
  // on by the operation under way, which ends at the next version.
  void Touch(int left, int top, int right, int bottom) {
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right < kWidth ? right : kWidth - 1;
    bottom = bottom < kHeight ? bottom : kHeight - 1;
    for (int ty = top / kTile; top <= bottom && ty <= bottom / kTile; ++ty) {
      if (left / kTile <= right / kTile) tileRowVersion[ty] = version + 1;
      for (int tx = left / kTile; tx <= right / kTile; ++tx) {
        tileVersion[ty * kTileColumns + tx] = version + 1;
      }
    }
  }

  uint8_t At(int x, int y) const { return pixels[y * kWidth + x]; }
  bool operator==(const Framebuffer& other) const { return pixels == other.pixels; }
};

}  // namespace olt
