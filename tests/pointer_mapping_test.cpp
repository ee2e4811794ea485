#include "backends/window/pointer_mapping.h"

#include <gtest/gtest.h>

namespace olt {
namespace {

// Window pixels through the placement to picture pixels: each picture pixel covers scale x
// scale window pixels from the picture's corner; the black around it is no picture at all.
TEST(PictureAt, UndoesTheScaleAndTheCentring) {
  struct Case {
    Placement placement;
    int x, y;
    std::optional<PicturePoint> point;
  };
  const Case cases[] = {
      {{1, 0, 0}, 0, 0, PicturePoint{0, 0}},
      {{1, 0, 0}, 639, 479, PicturePoint{639, 479}},
      {{1, 0, 0}, 640, 0, std::nullopt},
      {{2, 0, 0}, 1279, 959, PicturePoint{639, 479}},
      {{2, 0, 0}, 401, 301, PicturePoint{200, 150}},
      {{2, 0, 0}, 1280, 10, std::nullopt},
      // Centred in a larger window: 640 x 480 at scale 1 in 800 x 600.
      {{1, 80, 60}, 80, 60, PicturePoint{0, 0}},
      {{1, 80, 60}, 79, 300, std::nullopt},
      {{1, 80, 60}, 400, 59, std::nullopt},
      {{2, 100, 20}, 100 + 401, 20 + 301, PicturePoint{200, 150}},
      {{2, 100, 20}, 99, 20, std::nullopt},
      {{3, 5, 7}, 5 + 3 * 639 + 2, 7 + 3 * 479 + 2, PicturePoint{639, 479}},
      {{3, 5, 7}, 5 + 3 * 640, 7, std::nullopt},
      // A window smaller than the picture: its corner is off the window.
      {{1, -40, -30}, 0, 0, PicturePoint{40, 30}},
      {{1, -40, -30}, 599, 449, PicturePoint{639, 479}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureAt(c.x, c.y, c.placement), c.point)
        << "scale " << c.placement.scale << " at " << c.placement.x << ", " << c.placement.y
        << ": window " << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace olt
