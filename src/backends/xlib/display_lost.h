#pragma once
#include <X11/Xlib.h>

namespace olt {

// Xlib's handler of a broken connection, for both windows on X (SDL's and the one on Xlib
// alone): ends the program with the status of a lost display and a line that names it, in place
// of Xlib's own message and status 1. Xlib ends the process when its handler returns, and
// nothing of the window can be taken down over a broken connection.
[[noreturn]] int EndOnLostDisplay(Display* display);

// A write to an X server that has gone would raise SIGPIPE and end the program by that signal,
// without a word. Called before a display is opened, for the rest of the run: such a write fails
// instead, and the broken connection is reported as the lost display (or, while the display is
// still opening, as a display that does not answer). A window run writes nothing to a pipe of
// its own, so no reader's quitting goes unnoticed.
void IgnoreBrokenPipes();

}  // namespace olt
