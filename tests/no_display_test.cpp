#include "backends/sdl/no_display.h"

#include <gtest/gtest.h>

#include <vector>

namespace olt {
namespace {

TEST(WindowDisplay, StandInDriversCountAsNoDisplayUnlessAskedFor) {
  struct Case {
    const char* driver;
    const char* requested;
    bool standIn;
  };
  // The request is a comma-separated list, matched without regard to case or spaces but by whole
  // names: "x11,dummy" asks for dummy, while "offscreenx" does not ask for offscreen.
  const std::vector<Case> cases = {
      {"x11", nullptr, false},
      {"wayland", nullptr, false},
      {"x11", "x11", false},
      {"offscreen", nullptr, true},
      {"dummy", nullptr, true},
      {"offscreen", "", true},
      {"offscreen", "x11", true},
      {"offscreen", "offscreen", false},
      {"dummy", "DUMMY", false},
      {"dummy", "x11,dummy", false},
      {"offscreen", "wayland, offscreen", false},
      {"offscreen", "offscreenx", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsStandInDriver(c.driver, c.requested), c.standIn)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.requested ? c.requested : "(unset)");
  }
}

}  // namespace
}  // namespace olt
