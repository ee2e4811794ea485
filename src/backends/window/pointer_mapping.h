#pragma once
#include <optional>

#include "backends/window/frame_scaling.h"

namespace olt {

struct PicturePoint {
  int x;
  int y;
  bool operator==(const PicturePoint&) const = default;
};

// The picture pixel under window pixel (x, y) at a placement; none on the black around it.
std::optional<PicturePoint> PictureAt(int x, int y, const Placement& placement);

}  // namespace olt
