/*
 * Opens the graphics, raises the main menu flag for the loop to find, and runs the title screen
 * and then the main loop.
 */
#include "app/run.h"

#include "app/main_loop.h"
#include "core/context.h"
#include "core/screens.h"
#include "platform/program_exit.h"

namespace olt {

ExitStatus RunProgram(Context& ctx, const RowObserver& observe) {
  ctx.graphDriver = 0;  // detect
  ctx.graphics.InitGraph(ctx.graphDriver, ctx.graphMode);
  if (ctx.graphics.GraphResult() != Graphics::kGrOk) return ExitStatus::kNoDisplay;
  // A ProgramExit can come from any depth of the screens; catching it here closes the graphics on
  // that way out too.
  try {
    ctx.request.ClearAll();
    ctx.request[Flag::kMainMenu] = true;
    TitleScreen(ctx);
    RunMainLoop(ctx, MainLoopTable(), observe);
  } catch (const ProgramExit& exit) {
    ctx.graphics.CloseGraph();
    return exit.status;
  }
  ctx.graphics.CloseGraph();
  return ExitStatus::kEnded;
}

}  // namespace olt
