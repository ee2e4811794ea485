#pragma once
#include <X11/Xlib.h>

#include <optional>

namespace olt {

// The sizes of the frame a window manager puts around a window, in pixels.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Asks the window manager what frame it will give the window, before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS), and waits up to waitMs for the answer. None where no manager
// that offers the request runs, or none answers in time. eventMask is the window's own: it is
// widened for the answer while waiting and put back after.
std::optional<FrameExtents> AskFrameExtents(Display* display, Window window, long eventMask,
                                            int waitMs);

}  // namespace olt
