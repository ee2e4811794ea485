/*
 * Fits the picture into a window at the largest whole scale, never below 1, and paints it there
 * centred on black; PaintScaled follows the placement that FitPicture works out.
 */
#include "platform/sdl/integer_scale.h"

#include <algorithm>
#include <vector>

namespace olt {

int LargestScale(int width, int height) {
  return std::max(1, std::min(width / Framebuffer::kWidth, height / Framebuffer::kHeight));
}

Placement FitPicture(int width, int height) {
  Placement p;
  p.scale = LargestScale(width, height);
  p.x = (width - Framebuffer::kWidth * p.scale) / 2;
  p.y = (height - Framebuffer::kHeight * p.scale) / 2;
  return p;
}

void PaintScaled(const Framebuffer& frame, const std::array<uint32_t, 16>& colours, uint32_t black,
                 const Placement& placement, uint32_t* pixels, int pitch, int width, int height) {
  const int s = placement.scale;
  const int scaledWidth = Framebuffer::kWidth * s;
  // The visible columns of the scaled picture, in picture coordinates.
  const int left = std::max(0, -placement.x);
  // In a window 600 wide, a 640 wide picture at scale 1 sits at x = -20, so columns 20 up to but
  // not including 620 are copied.
  const int right = std::min(scaledWidth, width - placement.x);
  const int top = placement.y;

  std::vector<uint32_t> row(scaledWidth);
  for (int y = 0; y < height; ++y) {
    uint32_t* out = pixels + static_cast<size_t>(y) * pitch;
    const int pictureY = y - top;
    if (pictureY < 0 || pictureY >= Framebuffer::kHeight * s || left >= right) {
      std::fill(out, out + width, black);
      continue;
    }
    // Each source row is widened once and copied to its s output rows.
    if (pictureY % s == 0 || y == 0) {
      const uint8_t* source = &frame.pixels[(pictureY / s) * Framebuffer::kWidth];
      for (int x = 0; x < Framebuffer::kWidth; ++x) {
        std::fill_n(row.begin() + x * s, s, colours[source[x] & 15]);
      }
    }
    const int outLeft = placement.x + left;
    std::fill(out, out + outLeft, black);
    std::copy(row.begin() + left, row.begin() + right, out + outLeft);
    std::fill(out + placement.x + right, out + width, black);
  }
}

}  // namespace olt
