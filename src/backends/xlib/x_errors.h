#pragma once
#include <X11/Xlib.h>

#include <string>

namespace olt {

// X protocol errors in the X11 window. A request that may fail on this server or on another
// program's window is made inside an XErrorTrap, which counts what fails. Outside a trap an
// error is unexpected: about the program's own window, it means another program destroyed the
// window, and the run ends with the lost display's status and a line that says so; about
// anything else, the run ends with one line naming the failed request and status 1, not with
// Xlib's dump nor a blank window that goes on.
void EndOnUnexpectedXErrors(Display* display);
// The program's own window, once it has one (0: none yet).
void WatchOwnWindow(Window window);

// The one line an unexpected error ends the run with.
std::string UnexpectedXErrorLine(Display* display, const XErrorEvent& error);

// Counts the errors of the requests made from its making on (by their serial numbers, so that
// making one costs no round trip to the server).
class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  // Waits for the server to have handled the requests made inside, unless Caught has just
  // done so, so that their errors come while the trap stands.
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Whether a request made inside has failed so far (the server is waited for first).
  bool Caught();

 private:
  Display* display_;
  unsigned long firstRequest_;
  unsigned long errorsBefore_;
};

}  // namespace olt
