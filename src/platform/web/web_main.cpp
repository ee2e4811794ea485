#include <emscripten.h>

#include <memory>

#include "app/context.h"
#include "app/run.h"
#include "platform/web/web_backend.h"

// clang-format off
// Tells the page that the program has ended, so it can say so and offer a new start.
EM_JS(void, ReportProgramEnd, (int status), {
  Module.olt.programEnded(status);
});
// clang-format on

namespace {
constexpr int kNoSurfaceStatus = 1;
}

int main() {
  olt::WebBackend backend;
  // The context holds the framebuffer: too big for a comfortable stack frame.
  auto ctx = std::make_unique<olt::Context>(backend);
  const int status = olt::RunProgram(*ctx);
  // The page keeps showing the screen as the program left it, drawn to the last pixel.
  if (status != kNoSurfaceStatus) backend.Present(ctx->graphics.Frame());
  ReportProgramEnd(status);
  return status;
}
