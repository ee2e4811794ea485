#pragma once
#include <X11/Xlib.h>

namespace olt {

// Tells the window manager who the window is, on both X windows alike: WM_CLASS "olt", "OLT";
// WM_CLIENT_MACHINE beside _NET_WM_PID (a manager may kill the process only on its own
// machine); WM_HINTS that it takes keyboard input; WM_PROTOCOLS WM_DELETE_WINDOW and
// _NET_WM_PING; _NET_WM_ICON at 16 to 64 pixels. Protocols and hints that a library set
// before are kept; a window the caller has just made itself (fresh) has none, and they are not
// read back, which saves two round trips to the server.
void SetWindowHints(Display* display, Window window, bool fresh = false);

// Sends a _NET_WM_PING back to the root window, as the manager asks, so that it does not take
// the window for hung. Returns whether the event was a ping (nothing more to do with it).
bool AnswerPing(Display* display, const XEvent& event);

}  // namespace olt
