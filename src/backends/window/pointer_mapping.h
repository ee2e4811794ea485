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

// Tells the second press of a double click from the presses a window or a page reports: a
// press within the double-click time of the press before it, unless that one was a second
// press itself (a third press starts anew).
class DoubleClicks {
 public:
  bool SecondPress(double nowMs, int doubleClickMs);

 private:
  std::optional<double> lastFirstMs_;
};

}  // namespace olt
