#pragma once
#include <span>

#include "app/main_loop.h"

namespace olt {

struct Context;

// Start-up, the title screen, the main loop and shut-down. Returns the exit status:
// 0 when the loop ended, 1 when the surface could not be opened, or the status of a ProgramExit.
int RunProgram(Context& ctx);
// The same over another main-loop table (a soak counts the screens it reaches).
int RunProgram(Context& ctx, std::span<const LoopRow> table);

}  // namespace olt
