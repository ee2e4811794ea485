#include "backends/window/pointer_mapping.h"

namespace olt {

namespace {

// Division that rounds towards minus infinity, so that the pixel left of the picture is -1.
int FloorDivided(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

std::optional<PicturePoint> PictureAt(int x, int y, const Placement& placement) {
  const int scale = placement.scale > 0 ? placement.scale : 1;
  const PicturePoint point{FloorDivided(x - placement.x, scale),
                           FloorDivided(y - placement.y, scale)};
  if (point.x < 0 || point.x >= Framebuffer::kWidth || point.y < 0 ||
      point.y >= Framebuffer::kHeight) {
    return std::nullopt;
  }
  return point;
}

bool DoubleClicks::SecondPress(double nowMs, int doubleClickMs) {
  const bool second = lastFirstMs_ && nowMs - *lastFirstMs_ < doubleClickMs;
  if (second) {
    lastFirstMs_.reset();
  } else {
    lastFirstMs_ = nowMs;
  }
  return second;
}

}  // namespace olt
