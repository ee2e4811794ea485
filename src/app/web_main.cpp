#include <emscripten.h>

#include <memory>

#include "app/run.h"
#include "core/context.h"
#include "core/lang_text.h"
#include "platform/web/web_backend.h"

// clang-format off
// Tells the page that the program has ended, so it can say so and offer a new start.
EM_JS(void, ReportProgramEnd, (int status), {
  Module.olt.programEnded(status);
});
// The page's language follows the one chosen, so that a screen reader speaks it.
EM_JS(void, SetPageLanguage, (const char* code), {
  document.documentElement.lang = UTF8ToString(code);
});
// clang-format on

namespace {

// The page is English until a language is chosen.
const char* LanguageCode(int16_t language) {
  return language == 0 ? "en" : olt::ForLanguage<const char*>(language, "ru", "en", "lt");
}

}  // namespace

int main() {
  olt::WebBackend backend;
  // The context holds the framebuffer: too big for a comfortable stack frame.
  auto ctx = std::make_unique<olt::Context>(backend);
  int16_t pageLanguage = 0;
  SetPageLanguage(LanguageCode(pageLanguage));
  // The language is chosen on the title screen, before the main loop runs its first screen.
  const olt::ExitStatus status = olt::RunProgram(*ctx, [&](size_t, int) {
    if (ctx->language == pageLanguage) return;
    pageLanguage = ctx->language;
    SetPageLanguage(LanguageCode(pageLanguage));
  });
  // The page keeps showing the screen as the program left it, drawn to the last pixel.
  if (status != olt::ExitStatus::kNoDisplay) {
    backend.Present(ctx->graphics.Frame());
    backend.ShowTexts(ctx->graphics.Texts());
  }
  ReportProgramEnd(olt::ToInt(status));
  return olt::ToInt(status);
}
