#pragma once

namespace olt {

// Every way the program can end, as the status the process exits with.
enum class ExitStatus : int {
  kEnded = 0,         // EXIT chosen, Esc on the title screen, or the window closed
  kNoDisplay = 1,     // the graphics surface or the window could not be opened
  kUsage = 2,         // bad command-line use
  kScriptRanOut = 3,  // a headless key script ended while the program waited for a key
  kCannotWrite = 4,  // the screenshot, the texts, or the help or version text, could not be written
  kDisplayLost = 5,  // the connection to the display broke while the window was open
  kOutOfMemory = 6,  // memory ran out (a key file of a million keys under a tight limit)
  kCtrlBreak = 255,
};

constexpr int ToInt(ExitStatus status) { return static_cast<int>(status); }

// A run that a signal ended (SIGINT, SIGTERM) ends with 128 + its number, as a shell shows it.
inline constexpr int kSignalStatusBase = 128;
constexpr ExitStatus SignalStatus(int signal) {
  return static_cast<ExitStatus>(kSignalStatusBase + signal);
}
// The signal that a status stands for; 0 for the statuses that are not a signal's.
constexpr int SignalOf(ExitStatus status) {
  const int signal = ToInt(status) - kSignalStatusBase;
  return signal > 0 && signal < 64 ? signal : 0;
}

// Thrown from a key read or a wait to end the run with an exit status
// (Ctrl-Break, the window closed, a key script that ran out). Caught once, in the start-up code.
struct ProgramExit {
  ExitStatus status;
};

}  // namespace olt
