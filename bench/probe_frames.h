#pragma once
// What the three probes (X11, SDL, GDI) share: the frames bench/run hands them, 640 x 480 bytes of
// colour numbers (0 to 15) each, and the box in which one frame differs from the next.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace probe_frames {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The palette as 0xRRGGBB.
constexpr uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

using Frame = std::vector<uint8_t>;

inline bool ReadFrame(const char* path, Frame& frame) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  frame.resize(kWidth * kHeight);
  const bool whole = std::fread(frame.data(), 1, frame.size(), file) == frame.size();
  std::fclose(file);
  return whole && std::all_of(frame.begin(), frame.end(), [](uint8_t c) { return c < 16; });
}

struct Box {
  int left = kWidth, top = kHeight, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
};

inline Box Changed(const Frame& a, const Frame& b) {
  Box r;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (a[y * kWidth + x] == b[y * kWidth + x]) continue;
      r.left = std::min(r.left, x);
      r.right = std::max(r.right, x);
      r.top = std::min(r.top, y);
      r.bottom = std::max(r.bottom, y);
    }
  }
  return r;
}

}  // namespace probe_frames
