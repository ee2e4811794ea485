/*
 * Words the error line for a window that could not open, and narrows SDL's driver choice through
 * the environment, which has to happen before SDL picks a driver.
 */
#include "backends/window/display_missing.h"

#include <cstdlib>

namespace olt {

namespace {

constexpr std::string_view kNoDisplay = "no display could be opened";
constexpr std::string_view kHeadlessHint = "; for a run without a window use --headless";

// A variable set to the empty string counts as unset.
bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

}  // namespace

std::string NoDisplayLine(std::string_view reason, const char* display) {
  if (reason.empty()) reason = kNoDisplay;
  if (!reason.starts_with(kNoDisplay)) return std::string(reason);
  // Here the given reason is replaced rather than extended, so any detail after its opening words
  // is dropped.
  if (display == nullptr || *display == '\0') {
    return std::string(kNoDisplay) + " (DISPLAY is not set)" + std::string(kHeadlessHint);
  }
  return std::string(reason) + std::string(kHeadlessHint);
}

void LeaveOutUnreachableWayland() {
  // An absolute WAYLAND_DISPLAY needs no XDG_RUNTIME_DIR.
  if (!Unset("SDL_VIDEODRIVER") || !Unset("DISPLAY") || !Unset("WAYLAND_DISPLAY") ||
      !Unset("WAYLAND_SOCKET") || !Unset("XDG_RUNTIME_DIR")) {
    return;
  }
  setenv("SDL_VIDEODRIVER", "x11,kmsdrm", 0);
}

}  // namespace olt
