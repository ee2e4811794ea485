#pragma once

namespace olt {

// SIGINT and SIGTERM during a window run. While the window serves events, such a signal is
// turned into a quit event, so that the run ends the way a closed window does (the window
// taken down first) but with 128 + the signal's number. At any other time (the window still
// opening, or already closed), and on a second signal, it ends the program at once.
//
// The signals are taken by a thread of their own, blocked everywhere else: a handler could not
// wake SDL's event wait without a race, nor stop a start-up stuck in the window system.
class StopSignals {
 public:
  // Blocks the signals in the calling thread (and the threads it starts later) and starts the
  // thread that takes them; once for the process.
  static void Watch();
  // Whether the window is serving events, so that a signal can wait for its next event wait.
  static void SetServing(bool serving);
  // The signal that asked the run to end; 0 when none did.
  static int Pending();
};

}  // namespace olt
