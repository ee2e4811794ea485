#pragma once

namespace olt {

// Thrown from a key read or a wait to end the run with an exit status
// (Ctrl-Break, the window closed, a key script that ran out). Caught once, in the start-up code.
struct ProgramExit {
  int status;
};

}  // namespace olt
