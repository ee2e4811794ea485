/*
 * Checks the two helpers for starting a window where no display can be reached: one words the
 * message, the other narrows the choice of SDL video drivers through the environment. The message
 * cases pass the reason and the DISPLAY value as arguments and leave the environment alone. The
 * driver cases change the real process environment, so each one runs inside an Environment object
 * that clears the variables, sets its own and restores the old ones.
 */
#include "backends/window/display_missing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace olt {
namespace {

constexpr const char* kHint = "; for a run without a window use --headless";

struct LineCase {
  const char* name;
  std::string reason;
  const char* display;
  std::string expected;
};

TEST(NoDisplayLine, NamesBothWaysOnOnlyWhenNoDisplayOpened) {
  // An unset DISPLAY, an empty one and a missing reason all lead to this same line.
  const std::string unset = std::string("no display could be opened (DISPLAY is not set)") + kHint;
  const std::vector<LineCase> cases = {
      {"DISPLAY unset", "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set",
       nullptr, unset},
      {"DISPLAY empty", "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set",
       "", unset},
      {"no reason given", "", nullptr, unset},
      {"a display that is not there", "no display could be opened on X display ':9': refused", ":9",
       std::string("no display could be opened on X display ':9': refused") + kHint},
      {"another failure is left as it is",
       "the window on X display ':0' cannot be drawn: no visual", ":0",
       "the window on X display ':0' cannot be drawn: no visual"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(NoDisplayLine(c.reason, c.display), c.expected) << c.name;
  }
}

// Sets the variables for one case and puts them back afterwards.
class Environment {
 public:
  // Clears every listed name before setting the case's own, so variables of the desktop the tests
  // run on cannot decide a result.
  explicit Environment(const std::vector<std::pair<const char*, const char*>>& values) {
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      // The value is copied because the pointer from getenv may not outlive the unsetenv below. No
      // value means the variable was unset, which is kept apart from set but empty.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  // Any variable a case sets must be listed here, or it would stay set for later cases.
  static constexpr const char* kNames[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY",
                                           "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"};

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct DriverCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> environment;
  const char* expectedDrivers;  // null: SDL_VIDEODRIVER stays unset
};

TEST(LeaveOutUnreachableWayland, OnlyWhereWaylandCannotBeReached) {
  const std::vector<DriverCase> cases = {
      {"nothing set: X11 and the console's KMS only", {}, "x11,kmsdrm"},
      {"DISPLAY set", {{"DISPLAY", ":0"}}, nullptr},
      {"WAYLAND_DISPLAY set", {{"WAYLAND_DISPLAY", "wayland-1"}}, nullptr},
      {"WAYLAND_SOCKET set", {{"WAYLAND_SOCKET", "5"}}, nullptr},
      {"a runtime folder (wayland-0 may be there)",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       nullptr},
      {"the user's own choice", {{"SDL_VIDEODRIVER", "wayland"}}, "wayland"},
  };
  for (const DriverCase& c : cases) {
    // Must live until the checks below are done, since its destructor changes SDL_VIDEODRIVER, the
    // variable that drivers points into.
    const Environment environment(c.environment);
    LeaveOutUnreachableWayland();
    const char* drivers = std::getenv("SDL_VIDEODRIVER");
    if (c.expectedDrivers == nullptr) {
      EXPECT_EQ(drivers, nullptr) << c.name;
    } else {
      EXPECT_STREQ(drivers, c.expectedDrivers) << c.name;
    }
  }
}

}  // namespace
}  // namespace olt
