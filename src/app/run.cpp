#include "app/run.h"

#include "app/context.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "platform/program_exit.h"

namespace olt {

namespace {
constexpr int kNoSurfaceStatus = 1;
}

int RunProgram(Context& ctx) { return RunProgram(ctx, MainLoopTable()); }

int RunProgram(Context& ctx, std::span<const LoopRow> table) {
  ctx.graphDriver = 0;  // detect
  ctx.graphics.InitGraph(ctx.graphDriver, ctx.graphMode);
  if (ctx.graphics.GraphResult() != Graphics::kGrOk) return kNoSurfaceStatus;
  try {
    ctx.request.ClearAll();
    ctx.request[Flag::kMainMenu] = true;
    TitleScreen(ctx);
    RunMainLoop(ctx, table);
  } catch (const ProgramExit& exit) {
    ctx.graphics.CloseGraph();
    return exit.status;
  }
  ctx.graphics.CloseGraph();
  return 0;
}

}  // namespace olt
