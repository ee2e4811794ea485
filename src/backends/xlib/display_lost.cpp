/*
 * Ends the run with one line on stderr and an exit status when the X connection breaks, and keeps
 * SIGPIPE from ending it first.
 */
#include "backends/xlib/display_lost.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/program_exit.h"

namespace olt {

int EndOnLostDisplay(Display* display) {
  std::fprintf(stderr, "olt: the connection to the X display '%s' was lost\n",
               DisplayString(display));
  // _Exit flushes no stdio buffers and runs no destructors or atexit handlers.
  std::fflush(stderr);
  std::_Exit(ToInt(ExitStatus::kDisplayLost));
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace olt
