#pragma once

namespace olt {

// Every way the program can end, as the status the process exits with.
enum class ExitStatus : int {
  kEnded = 0,         // EXIT chosen, Esc on the title screen, or the window closed
  kNoDisplay = 1,     // the graphics surface or the window could not be opened
  kUsage = 2,         // bad command-line use
  kScriptRanOut = 3,  // a headless key script ended while the program waited for a key
  kCannotWrite = 4,   // the screenshot, or the help or version text, could not be written
  kCtrlBreak = 255,
};

constexpr int ToInt(ExitStatus status) { return static_cast<int>(status); }

// Thrown from a key read or a wait to end the run with an exit status
// (Ctrl-Break, the window closed, a key script that ran out). Caught once, in the start-up code.
struct ProgramExit {
  ExitStatus status;
};

}  // namespace olt
