#pragma once
#include <array>
#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/rect.h"

namespace olt {

// Where the picture goes in a window: a whole-number scale and the top-left corner,
// centred (the corner is negative when even scale 1 does not fit).
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// The largest whole scale at which 640 x 480 fits in width x height (at least 1).
int LargestScale(int width, int height);
Placement FitPicture(int width, int height);

// The smallest rectangle holding every pixel in which the two frames differ. When after is of
// a later version, before is taken to be the same frame as it stood at its own version, and
// only the tiles drawn on since are compared.
Rect ChangedRegion(const Framebuffer& before, const Framebuffer& after);

// Copies the pixels of a region, and the version, from one frame to another: after the frames'
// changed region is copied, the two are equal, for the cost of that region alone.
void CopyRegion(const Framebuffer& from, const Rect& region, Framebuffer& to);

// The window pixels that a region of the picture covers at a placement, clipped to the window;
// empty when none of it is visible.
Rect WindowRegion(const Rect& region, const Placement& placement, int width, int height);

// Repaints, of what the window shows of before, only the pixels of a region in which after
// differs from it: a moved menu box changes its outline, not the whole box between.
void PaintChangedPixels(const Framebuffer& before, const Framebuffer& after,
                        const std::array<uint32_t, 16>& colours, const Placement& placement,
                        const Rect& region, uint32_t* pixels, int pitch, int width, int height);

// Paints the frame at its placement into 32-bit pixels (pitch in pixels, not bytes) and the
// rest of the width x height area black; nothing is written outside that area.
void PaintScaled(const Framebuffer& frame, const std::array<uint32_t, 16>& colours, uint32_t black,
                 const Placement& placement, uint32_t* pixels, int pitch, int width, int height);

}  // namespace olt
