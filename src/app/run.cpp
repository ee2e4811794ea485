/*
 * Brackets a whole run between opening and closing the backend's surface, and turns the ways it
 * can end into one ExitStatus.
 */
#include "app/run.h"

#include "app/main_loop.h"
#include "core/context.h"
#include "core/screens.h"
#include "platform/backend.h"
#include "platform/program_exit.h"

namespace olt {

ExitStatus RunProgram(Context& ctx, const RowObserver& observe) {
  if (!ctx.backend.OpenSurface()) return ExitStatus::kNoDisplay;
  ctx.graphDriver = 0;  // detect
  ctx.graphics.InitGraph(ctx.graphDriver, ctx.graphMode);
  try {
    ctx.request.ClearAll();
    // Raised after ClearAll, which would wipe it, so that the loop's first pass can start at row
    // 0.
    ctx.request[Flag::kMainMenu] = true;
    TitleScreen(ctx);
    RunMainLoop(ctx, MainLoopTable(), observe);
  } catch (const ProgramExit& exit) {
    ctx.backend.CloseSurface();
    return exit.status;
  }
  ctx.backend.CloseSurface();
  return ExitStatus::kEnded;
}

}  // namespace olt
