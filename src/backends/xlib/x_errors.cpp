/*
 * Sorts X protocol errors into expected ones, counted while an XErrorTrap stands, and the rest,
 * which end the run. Xlib reports errors late, so a request's serial number, not the moment of the
 * report, decides whether a trap covers it. The trap count, the first covered serial and the error
 * total are shared by the whole process and have no locking.
 */
#include "backends/xlib/x_errors.h"

#include <cstdio>
#include <cstdlib>

#include "platform/program_exit.h"

namespace olt {

namespace {

// The traps standing, and the first request of the oldest: an error of a request before it is
// none of theirs.
int g_traps = 0;
unsigned long g_trappedFrom = 0;
// A running total that is not reset: a trap compares it with the value it saw when made.
unsigned long g_trapped = 0;
Window g_own = 0;

int HandleXError(Display* display, XErrorEvent* error) {
  // With a trap standing from request 120, an error of request 118 that arrives late still counts
  // as unexpected.
  if (g_traps > 0 && error->serial >= g_trappedFrom) {
    ++g_trapped;
    return 0;
  }
  // Without the test for 0, an error that names no resource would match while no window is being
  // watched.
  const bool ownWindowGone = g_own != 0 && error->resourceid == g_own &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
  const std::string line = ownWindowGone ? "olt: the window was destroyed by another program"
                                         : UnexpectedXErrorLine(display, *error);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(ownWindowGone ? ToInt(ExitStatus::kDisplayLost) : 1);
}

}  // namespace

// Xlib keeps one error handler for the process, not one per display.
void EndOnUnexpectedXErrors(Display* /*display*/) { XSetErrorHandler(HandleXError); }

void WatchOwnWindow(Window window) { g_own = window; }

std::string UnexpectedXErrorLine(Display* display, const XErrorEvent& error) {
  char text[160] = "";
  XGetErrorText(display, error.error_code, text, sizeof text);
  return "olt: the X server refused a request of the window (" + std::string(text) + ", request " +
         std::to_string(error.request_code) + "." + std::to_string(error.minor_code) + ")";
}

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), firstRequest_(NextRequest(display)), errorsBefore_(g_trapped) {
  // Only the outermost trap sets the start; an inner one must not move it forward past requests
  // the outer one covers.
  if (g_traps++ == 0) g_trappedFrom = firstRequest_;
}

XErrorTrap::~XErrorTrap() {
  // With 41 the last request handled and 42 the next to be made, nothing is outstanding and the
  // round trip is saved.
  if (LastKnownRequestProcessed(display_) + 1 != NextRequest(display_)) XSync(display_, False);
  // Lowered only after the wait, or late errors would reach the handler untrapped and end the run.
  --g_traps;
}

bool XErrorTrap::Caught() {
  XSync(display_, False);
  return g_trapped != errorsBefore_;
}

}  // namespace olt
