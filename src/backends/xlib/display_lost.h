#pragma once
#include <X11/Xlib.h>

namespace olt {

// Xlib's handler of a broken connection, for both windows on X (SDL's and the one on Xlib
// alone): ends the program with the status of a lost display and a line that names it, in place
// of Xlib's own message and status 1. Xlib ends the process when its handler returns, and
// nothing of the window can be taken down over a broken connection.
[[noreturn]] int EndOnLostDisplay(Display* display);

}  // namespace olt
