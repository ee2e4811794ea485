#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/key_file.h"
#include "app/options.h"
#include "app/run.h"
#include "core/context.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/png_writer.h"
#include "platform/screen_texts.h"
#include "platform/window/window_loader.h"

namespace {

using olt::ExitStatus;
using olt::ToInt;

// Plain stdio: the iostreams' start-up would cost a headless run a fifth of its memory.
int Usage(const std::string& message) {
  std::fprintf(stderr, "olt: %s\nTry 'olt --help' for more information.\n", message.c_str());
  return ToInt(ExitStatus::kUsage);
}

// What the screen says, on standard output or into a file; the error, if the write failed.
std::string WriteTexts(const olt::ScreenTexts& texts, const std::optional<std::string>& path) {
  const std::string lines = olt::ScreenTextLines(texts);
  const std::string name = path ? "'" + *path + "'" : std::string("standard output");
  FILE* out = path ? std::fopen(path->c_str(), "wb") : stdout;
  if (out == nullptr) return "cannot write " + name + ": " + std::strerror(errno);
  bool written = std::fwrite(lines.data(), 1, lines.size(), out) == lines.size();
  written = (path ? std::fclose(out) : std::fflush(out)) == 0 && written;
  return written ? std::string() : "cannot write " + name + ": " + std::strerror(errno);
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
  std::string error;
  if (options.screenshot) error = olt::WritePng(ctx.graphics.Frame(), *options.screenshot);
  if (options.text) {
    const std::string textError = WriteTexts(ctx.graphics.Texts(), options.textFile);
    error += (error.empty() || textError.empty() ? "" : "\nolt: ") + textError;
  }
  if (!error.empty()) return Usage(error);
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
