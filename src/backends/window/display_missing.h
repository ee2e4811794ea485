#pragma once
#include <string>
#include <string_view>

namespace olt {

// The one line for a window that found no display, naming both ways on: a display to open, or
// --headless. Other reasons are left as they are.
//   no display could be opened (DISPLAY is not set); for a run without a window use --headless
std::string NoDisplayLine(std::string_view reason, const char* display);

// With no DISPLAY, no WAYLAND_DISPLAY or WAYLAND_SOCKET and no XDG_RUNTIME_DIR, Wayland cannot
// be reached, and trying only prints libwayland's "XDG_RUNTIME_DIR is invalid" before olt's
// line: so unless the user chose SDL's drivers, SDL is told to try only X11 and the console's
// KMS/DRM. Leaves SDL's stand-ins (offscreen, dummy) out, as they show nothing.
void LeaveOutUnreachableWayland();

}  // namespace olt
