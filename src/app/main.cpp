#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/key_file.h"
#include "app/options.h"
#include "app/run.h"
#include "core/context.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"
#include "platform/window/window_loader.h"

namespace {

using olt::ExitStatus;
using olt::ToInt;

// Plain stdio: the iostreams' start-up would cost a headless run a fifth of its memory.
int Usage(const std::string& message) {
  std::fprintf(stderr, "olt: %s\nTry 'olt --help' for more information.\n", message.c_str());
  return ToInt(ExitStatus::kUsage);
}

int RunHeadless(const olt::Options& options) {
  std::string script;
  if (options.keys) {
    script = *options.keys;
  } else if (options.keysFile) {
    olt::KeyFile file = olt::ReadKeyFile(*options.keysFile);
    if (!file.error.empty()) return Usage(file.error);
    script = std::move(file.text);
  }
  olt::KeyScript parsed = olt::ParseKeyScript(script);
  if (!parsed.error.empty()) return Usage("key script: " + parsed.error);

  olt::HeadlessBackend backend(std::move(parsed.steps), options.seed);
  olt::Context ctx(backend);
  const ExitStatus status = olt::RunProgram(ctx);
  if (options.screenshot) {
    const std::string error = olt::WritePng(ctx.graphics.Frame(), *options.screenshot);
    if (!error.empty()) return Usage(error);
  }
  return ToInt(status);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const olt::ParsedOptions parsed = olt::ParseOptions(args);
  if (!parsed.error.empty()) return Usage(parsed.error);
  const olt::Options& options = parsed.options;
  if (options.help) {
    std::fputs(olt::UsageText().c_str(), stdout);
    return ToInt(ExitStatus::kEnded);
  }
  if (options.version) {
    std::fputs("olt " OLT_VERSION "\n", stdout);
    return ToInt(ExitStatus::kEnded);
  }
  if (options.headless) return RunHeadless(options);

  olt::LoadedWindow window = olt::LoadWindowBackend({options.scale, options.fullscreen});
  if (!window.backend) {
    std::fprintf(stderr, "olt: %s\n", window.error.c_str());
    return ToInt(ExitStatus::kNoDisplay);
  }
  olt::Context ctx(*window.backend);
  const ExitStatus status = olt::RunProgram(ctx);
  if (status == ExitStatus::kNoDisplay) std::fputs("olt: no display could be opened\n", stderr);
  return ToInt(status);
}
