/*
 * Turns a picture of colour indices into 32-bit window pixels, either whole or only where two
 * frames differ. FitPicture chooses the placement that the painting functions share, and
 * PaintScaled fills the full window from it. For a later frame, ChangedRegion finds the rectangle
 * that differs, PaintChangedPixels repaints within it, and CopyRegion brings the older frame up to
 * date. That copy has to come last, since the repaint compares the two frames. Rectangles include
 * their right and bottom edges, and nothing is remembered between calls.
 */
#include "backends/window/frame_scaling.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace olt {

namespace {

// Copying into words allows any alignment; both pointers need eight readable bytes.
bool SameEight(const uint8_t* a, const uint8_t* b) {
  uint64_t x = 0, y = 0;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x == y;
}

}  // namespace

// The tighter side decides: 1920 x 1080 gives min(3, 2) = 2. A window smaller than the picture
// would give 0, which is raised to 1 because the painting code divides by the scale.
int LargestScale(int width, int height) {
  return std::max(1, std::min(width / Framebuffer::kWidth, height / Framebuffer::kHeight));
}

// At 1920 x 1080 the scale is 2 and the corner (320, 60). A window 600 wide gives x = -20, cutting
// 20 columns from each side.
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
  // The visible columns of the scaled picture, in scaled picture coordinates.
  const int left = std::max(0, -placement.x);
  // With x = -20, scale 1 and a width of 600, columns 20 to 619 are visible and land on output
  // columns 0 to 599.
  const int right = std::min(scaledWidth, width - placement.x);
  const int outLeft = placement.x + left;
  const int outRight = placement.x + right;
  const bool wholeRows = left == 0 && right == scaledWidth;

  const uint32_t* widened = nullptr;  // the first output row of the current source row
  for (int y = 0; y < height; ++y) {
    uint32_t* out = pixels + static_cast<size_t>(y) * pitch;
    const int pictureY = y - placement.y;
    // An empty column range must be caught here, before outLeft and outRight are used: they may
    // then lie outside the row.
    if (pictureY < 0 || pictureY >= Framebuffer::kHeight * s || left >= right) {
      std::fill(out, out + width, black);
      continue;
    }
    std::fill(out, out + outLeft, black);
    std::fill(out + outRight, out + width, black);
    uint32_t* row = out + outLeft;
    // Each source row is widened once, into its first output row, then copied to the others.
    if (pictureY % s != 0 && widened != nullptr) {
      std::copy(widened, widened + (right - left), row);
      continue;
    }
    const uint8_t* source = &frame.pixels[(pictureY / s) * Framebuffer::kWidth];
    if (s == 1) {
      // The mask keeps any index inside the sixteen colours.
      for (int x = left; x < right; ++x) row[x - left] = colours[source[x] & 15];
    } else if (wholeRows) {
      // With no column clipped, each source pixel is looked up once and no division is needed per
      // output pixel.
      for (int x = 0; x < Framebuffer::kWidth; ++x) {
        const uint32_t colour = colours[source[x] & 15];
        for (int k = 0; k < s; ++k) row[x * s + k] = colour;
      }
    } else {
      for (int x = left; x < right; ++x) row[x - left] = colours[source[x / s] & 15];
    }
    widened = row;
  }
}

namespace {

// Only the tiles drawn on since before's version can differ; within each, eight pixels of a
// row are compared at once.
Rect ChangedTiles(const Framebuffer& before, const Framebuffer& after) {
  constexpr int kTile = Framebuffer::kTile;
  Rect changed;
  for (int ty = 0; ty < Framebuffer::kTileRows; ++ty) {
    // Skipping a whole row of tiles relies on its version being no earlier than that of any tile
    // in it.
    if (after.tileRowVersion[ty] <= before.version) continue;
    for (int tx = 0; tx < Framebuffer::kTileColumns; ++tx) {
      if (after.tileVersion[ty * Framebuffer::kTileColumns + tx] <= before.version) continue;
      for (int y = ty * kTile; y < (ty + 1) * kTile; ++y) {
        const size_t at = static_cast<size_t>(y) * Framebuffer::kWidth + tx * kTile;
        uint64_t a = 0, b = 0;
        std::memcpy(&a, &before.pixels[at], sizeof a);
        std::memcpy(&b, &after.pixels[at], sizeof b);
        uint64_t diff = a ^ b;
        if (diff == 0) continue;
        // The lowest byte of the word is the leftmost pixel.
        if constexpr (std::endian::native == std::endian::big) diff = __builtin_bswap64(diff);
        // If pixels 2 and 5 differ, 16 to 23 zero bits lie below the lowest set bit and as many
        // above the highest, giving first = 2 and last = 7 - 2 = 5.
        const int first = std::countr_zero(diff) / 8;
        const int last = 7 - std::countl_zero(diff) / 8;
        changed = changed.United({tx * kTile + first, y, tx * kTile + last, y});
      }
    }
  }
  return changed;
}

}  // namespace

Rect ChangedRegion(const Framebuffer& before, const Framebuffer& after) {
  // Without a later version the tile marks say nothing about the difference, so every row is
  // compared.
  if (after.version > before.version) return ChangedTiles(before, after);
  Rect changed;
  constexpr int kWidth = Framebuffer::kWidth;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    const uint8_t* a = &before.pixels[y * kWidth];
    const uint8_t* b = &after.pixels[y * kWidth];
    if (std::memcmp(a, b, kWidth) == 0) continue;
    // The row is known to differ, so both scans stop inside it without a bounds check.
    int left = 0, right = kWidth - 1;
    while (a[left] == b[left]) ++left;
    while (a[right] == b[right]) --right;
    changed = changed.United({left, y, right, y});
  }
  return changed;
}

void CopyRegion(const Framebuffer& from, const Rect& region, Framebuffer& to) {
  // The version moves on even when the region is empty, so the next comparison starts from this
  // frame. The tile marks of the target stay as they were; ChangedTiles reads only those of the
  // newer frame.
  to.version = from.version;
  const Rect inside = region.Intersected({0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1});
  if (inside.IsEmpty()) return;
  for (int y = inside.top; y <= inside.bottom; ++y) {
    const size_t start = static_cast<size_t>(y) * Framebuffer::kWidth + inside.left;
    std::copy_n(&from.pixels[start], inside.right - inside.left + 1, &to.pixels[start]);
  }
}

// At scale 2 and corner (320, 60), columns 10 to 11 of row 20 become columns 340 to 343 of rows
// 100 to 101. The + 1 and - 1 take in the last pixel's full width.
Rect WindowRegion(const Rect& region, const Placement& placement, int width, int height) {
  if (region.IsEmpty()) return {};
  const int s = placement.scale;
  const Rect scaled{placement.x + region.left * s, placement.y + region.top * s,
                    placement.x + (region.right + 1) * s - 1,
                    placement.y + (region.bottom + 1) * s - 1};
  return scaled.Intersected({0, 0, width - 1, height - 1});
}

// Indices are compared, not colours: a new colour table alone repaints nothing here and needs a
// whole paint.
void PaintChangedPixels(const Framebuffer& before, const Framebuffer& after,
                        const std::array<uint32_t, 16>& colours, const Placement& placement,
                        const Rect& region, uint32_t* pixels, int pitch, int width, int height) {
  const Rect covered = WindowRegion(region, placement, width, height);
  if (covered.IsEmpty()) return;
  const int s = placement.scale;
  const Rect inside = region.Intersected({0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1});
  for (int pictureY = inside.top; pictureY <= inside.bottom; ++pictureY) {
    const int firstY = std::max(covered.top, placement.y + pictureY * s);
    const int lastY = std::min(covered.bottom, placement.y + pictureY * s + s - 1);
    if (firstY > lastY) continue;
    const uint8_t* old = &before.pixels[pictureY * Framebuffer::kWidth];
    const uint8_t* now = &after.pixels[pictureY * Framebuffer::kWidth];
    for (int pictureX = inside.left; pictureX <= inside.right; ++pictureX) {
      // Eight unchanged pixels at a time are passed over in one comparison.
      if (pictureX + 8 <= inside.right + 1 && SameEight(old + pictureX, now + pictureX)) {
        // The loop's own increment makes the eighth step.
        pictureX += 7;
        continue;
      }
      if (old[pictureX] == now[pictureX]) continue;
      const uint32_t colour = colours[now[pictureX] & 15];
      const int x0 = std::max(covered.left, placement.x + pictureX * s);
      const int x1 = std::min(covered.right, placement.x + pictureX * s + s - 1);
      for (int y = firstY; y <= lastY; ++y) {
        // A column clipped away leaves x0 beyond x1, which would hand fill a reversed range.
        if (x0 <= x1)
          std::fill(pixels + static_cast<size_t>(y) * pitch + x0,
                    pixels + static_cast<size_t>(y) * pitch + x1 + 1, colour);
      }
    }
  }
}

}  // namespace olt
