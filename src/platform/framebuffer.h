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

  uint8_t At(int x, int y) const { return pixels[y * kWidth + x]; }
  bool operator==(const Framebuffer& other) const { return pixels == other.pixels; }
};

}  // namespace olt
