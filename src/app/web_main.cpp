#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/key_file.h"
#include "app/main_loop.h"
#include "app/run.h"
#include "backends/web/web_backend.h"
#include "core/context.h"
#include "core/lang_text.h"
#include "core/screens.h"
#include "platform/script/key_script.h"
#include "platform/script/whole_number.h"

// clang-format off
// Tells the page that the program has ended, so it can say so and offer a new start.
EM_JS(void, ReportProgramEnd, (int status), {
  Module.olt.programEnded(status);
});

// The length in UTF-8 of what the page's address asks for (#keys=SCRIPT&seed=N), or -1 when it
// asks nothing; then the text itself, with room for its terminating NUL.
EM_JS(int, AddressPartLength, (const char* name), {
  const value = Module.olt.addressPart(UTF8ToString(name));
  return value === null ? -1 : lengthBytesUTF8(value);
});
EM_JS(void, CopyAddressPart, (const char* name, char* text, int size), {
  stringToUTF8(Module.olt.addressPart(UTF8ToString(name)) || "", text, size);
});

// A part of the address that the program cannot take: the page shows why, and the program
// starts as usual.
EM_JS(void, ReportAddressError, (const char* text), {
  Module.olt.addressRejected(UTF8ToString(text));
});

// The page's language follows the one chosen, so that a screen reader speaks it.
EM_JS(void, SetPageLanguage, (const char* code), {
  document.documentElement.lang = UTF8ToString(code);
});
// clang-format on

namespace {

// A part longer than a key file may be is left where it is: it is named, never copied.
std::optional<std::string> TakeAddressPart(const char* name, bool* tooLong = nullptr) {
  const int length = AddressPartLength(name);
  if (length < 0) return std::nullopt;
  if (tooLong) *tooLong = static_cast<size_t>(length) > olt::kMaxKeyFileBytes;
  if (tooLong && *tooLong) return std::nullopt;
  std::string value(static_cast<size_t>(length) + 1, '\0');
  CopyAddressPart(name, value.data(), static_cast<int>(value.size()));
  value.resize(static_cast<size_t>(length));
  return value;
}

// The page is English until a language is chosen.
const char* LanguageCode(int16_t language) {
  return language == 0 ? "en" : olt::ForLanguage<const char*>(language, "ru", "en", "lt");
}

// What the page's hints go by: the pages that any key leaves, and every other screen.
const char* ScreenKindOf(olt::Screen screen) {
  if (screen == &olt::Help) return "help";
  if (screen == &olt::About) return "about";
  return "screen";
}

}  // namespace

int main() {
  std::vector<olt::ScriptStep> steps;
  bool tooLong = false;
  const auto script = TakeAddressPart("keys", &tooLong);
  if (tooLong) {
    ReportAddressError("the key script in the address: it is larger than 1 MiB (1048576 bytes)");
  }
  if (script) {
    olt::KeyScript parsed = olt::ParseKeyScript(*script);
    if (parsed.error.empty()) {
      steps = std::move(parsed.steps);
    } else {
      ReportAddressError(("the key script in the address: " + parsed.error).c_str());
    }
  }
  std::optional<uint32_t> seed;
  if (const auto text = TakeAddressPart("seed")) {
    seed = olt::ParseWholeNumber<uint32_t>(*text);
    if (!seed) {
      ReportAddressError(("the seed in the address is not a whole number from 0 to 4294967295: '" +
                          text->substr(0, 40) + "'")
                             .c_str());
    }
  }

  olt::WebBackend backend(std::move(steps), seed);
  // The context holds the framebuffer: too big for a comfortable stack frame.
  auto ctx = std::make_unique<olt::Context>(backend);
  int16_t pageLanguage = 0;
  SetPageLanguage(LanguageCode(pageLanguage));
  // The language is chosen on the title screen, before the main loop runs its first screen.
  const olt::ExitStatus status = olt::RunProgram(*ctx, [&](size_t row, int) {
    backend.ScreenKind(ScreenKindOf(olt::MainLoopTable()[row].screen));
    if (ctx->language == pageLanguage) return;
    pageLanguage = ctx->language;
    SetPageLanguage(LanguageCode(pageLanguage));
  });
  // The page keeps showing the screen as the program left it, drawn to the last pixel.
  if (status != olt::ExitStatus::kNoDisplay) {
    backend.Present(ctx->graphics.Frame());
    backend.ShowTexts(ctx->graphics.Texts());
    backend.PutOnClipboard(ctx->console.CopyText());
  }
  backend.ShowLatest();
  ReportProgramEnd(olt::ToInt(status));
  return olt::ToInt(status);
}
