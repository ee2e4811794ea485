#include <emscripten.h>

#include <memory>

#include "app/run.h"
#include "core/context.h"
#include "platform/web/web_backend.h"

// clang-format off
// Tells the page that the program has ended, so it can say so and offer a new start.
EM_JS(void, ReportProgramEnd, (int status), {
  Module.olt.programEnded(status);
});
// clang-format on

int main() {
  olt::WebBackend backend;
  // The context holds the framebuffer: too big for a comfortable stack frame.
  auto ctx = std::make_unique<olt::Context>(backend);
  const olt::ExitStatus status = olt::RunProgram(*ctx);
  // The page keeps showing the screen as the program left it, drawn to the last pixel.
  if (status != olt::ExitStatus::kNoDisplay) backend.Present(ctx->graphics.Frame());
  ReportProgramEnd(olt::ToInt(status));
  return olt::ToInt(status);
}
