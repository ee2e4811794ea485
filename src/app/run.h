#pragma once
#include "app/main_loop.h"
#include "platform/program_exit.h"

namespace olt {

struct Context;

// Start-up, the title screen, the main loop and shut-down. Returns how the run ended: the loop
// ended, the surface could not be opened, or the status of a ProgramExit.
ExitStatus RunProgram(Context& ctx, const RowObserver& observe = {});

}  // namespace olt
