/*
 * Checks which window modules are chosen, and in what order, from a backend name and a display
 * name, either of which may be null, and how an unknown backend is reported.
 */
#include "backends/window/window_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace olt {
namespace {

TEST(WindowModules, ChosenByTheVariableElseByTheDisplay) {
  struct Case {
    const char* backend;
    const char* display;
    std::vector<std::string> names;
  };
  // With no backend named, a display puts the X11 module first and keeps the other after it. A
  // named backend gives its own module alone, whatever the display.
  const std::vector<Case> cases = {
      {nullptr, ":0", {"olt-window-x11.so", "olt-window.so"}},
      {"", ":0", {"olt-window-x11.so", "olt-window.so"}},
      {nullptr, nullptr, {"olt-window.so"}},
      {nullptr, "", {"olt-window.so"}},
      {"sdl", ":0", {"olt-window.so"}},
      {"x11", ":0", {"olt-window-x11.so"}},
      {"x11", nullptr, {"olt-window-x11.so"}},
  };
  for (const auto& c : cases) {
    const WindowModules modules = ChooseWindowModules(c.backend, c.display);
    EXPECT_EQ(modules.names, c.names) << (c.backend ? c.backend : "(unset)") << " on "
                                      << (c.display ? c.display : "(no display)");
    EXPECT_EQ(modules.error, "");
  }
}

TEST(WindowModules, AnUnknownBackendIsNamedInTheError) {
  const WindowModules modules = ChooseWindowModules("wayland", ":0");
  EXPECT_TRUE(modules.names.empty());
  // The error must quote the rejected name and list the accepted ones.
  EXPECT_NE(modules.error.find("'wayland'"), std::string::npos) << modules.error;
  EXPECT_NE(modules.error.find("sdl, x11"), std::string::npos) << modules.error;
}

}  // namespace
}  // namespace olt
