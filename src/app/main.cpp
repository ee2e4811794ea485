#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/key_file.h"
#include "app/options.h"
#include "app/run.h"
#include "app/same_file.h"
#include "backends/headless/headless_backend.h"
#include "backends/window/display_missing.h"
#include "backends/window/window_loader.h"
#include "core/context.h"
#include "platform/draw/screen_texts.h"
#include "platform/files/png_writer.h"
#include "platform/files/whole_file.h"
#include "platform/script/key_script.h"
#include "platform/signal_exit.h"
#ifdef _WIN32
#include "backends/win32/console_less_message.h"
#include "backends/win32/standard_streams.h"
#include "backends/win32/window_backend.h"
#endif

namespace {

using olt::ExitStatus;
using olt::ToInt;

// Whether all of text reached the stream: a text that could not be written all (a full disk, a
// closed pipe) is an error, not a run that ended well. Plain stdio: the iostreams' start-up
// would cost a headless run a fifth of its memory. (A Windows console is written UTF-16.)
bool WriteTo(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
  return olt::WriteStandardStream(stream, text);
#else
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
#endif
}

bool WriteToStdout(const std::string& text) { return WriteTo(stdout, text); }

// One line on stderr; a Windows program started without a console shows it in a message box
// too, for it has nowhere else to go.
void Say(const std::string& line) {
  WriteTo(stderr, "olt: " + line + "\n");
#ifdef _WIN32
  olt::ShowWhereNoConsole("olt: " + line);
#endif
}

int Usage(const std::string& message) {
  Say(message + "\nTry 'olt --help' for more information.");
  return ToInt(ExitStatus::kUsage);
}

int Print(const std::string& text, const char* what) {
  if (WriteToStdout(text)) return ToInt(ExitStatus::kEnded);
  Say(std::string("cannot write ") + what + ": " + std::strerror(errno));
  return ToInt(ExitStatus::kCannotWrite);
}

// What the screen says, on standard output or as the whole of a file; the error, if the write
// failed.
std::string WriteTexts(const olt::ScreenTexts& texts, const std::optional<std::string>& path) {
  const std::string lines = olt::ScreenTextLines(texts);
#ifdef _WIN32
  // The console's screen is written as the console's own output is, readable at any code page.
  if (path && olt::NamesConsole(*path)) {
    if (const auto wrote = olt::WriteToConsoleDevice(lines)) {
      return *wrote ? std::string() : olt::CannotWrite(*path, "the console took not all of it");
    }
  }
#endif
  if (path) return olt::WriteWholeFile(*path, std::vector<uint8_t>(lines.begin(), lines.end()));
  if (WriteToStdout(lines)) return {};
  return std::string("cannot write the texts: ") + std::strerror(errno);
}

int RunHeadless(const olt::Options& options) {
  olt::KeyScript parsed;
  if (options.keysFile) {
    // The file's text goes as soon as it is parsed: the run keeps only the steps.
    const olt::KeyFile file = olt::ReadKeyFile(*options.keysFile);
    if (!file.error.empty()) {
      // One line: the file is at fault, not the command line that --help would explain.
      Say(file.error);
      return ToInt(ExitStatus::kUsage);
    }
    parsed = olt::ParseKeyScript(file.text, olt::ScriptPositions::kLineAndColumn);
    if (!parsed.error.empty()) {
      Say("key file " + olt::QuotedName(*options.keysFile) + ": " + parsed.error);
      return ToInt(ExitStatus::kUsage);
    }
  } else {
    parsed = olt::ParseKeyScript(options.keys.value_or(""));
  }
  if (!parsed.error.empty()) return Usage("key script: " + parsed.error);

  // On the heap: the frames would take most of a small stack (ulimit -s 256).
  const auto backend =
      std::make_unique<olt::HeadlessBackend>(std::move(parsed.steps), options.seed);
  const auto context = std::make_unique<olt::Context>(*backend);
  olt::Context& ctx = *context;
  const ExitStatus status = olt::RunProgram(ctx);
  // Each file asked for is written even when another could not be, and each failure told.
  bool written = true;
  auto report = [&written](const std::string& error) {
    if (error.empty()) return;
    Say(error);
    written = false;
  };
  if (options.screenshot) report(olt::WritePng(ctx.graphics.Frame(), *options.screenshot));
  if (options.text) report(WriteTexts(ctx.graphics.Texts(), options.textFile));
  if (!written) return ToInt(ExitStatus::kCannotWrite);
  return ToInt(status);
}

#ifdef _WIN32
// Linked into the program: every Windows has user32 and gdi32, so there is no module to load.
olt::LoadedWindow LoadWindow(const olt::WindowOptions& options) {
  return {olt::MakeWin32WindowBackend(options), ""};
}
#else
olt::LoadedWindow LoadWindow(const olt::WindowOptions& options) {
  olt::LeaveOutUnreachableWayland();
  return olt::LoadWindowBackend(options);
}
#endif

int Run(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const olt::ParsedOptions parsed = olt::ParseOptions(args);
  if (!parsed.error.empty()) return Usage(parsed.error);
  const olt::Options& options = parsed.options;
  if (const std::string same = olt::SameFiles(options); !same.empty()) return Usage(same);
  if (options.help) return Print(olt::UsageText(), "the help text");
  if (options.version) {
    return Print(
        "olt " OLT_VERSION
        "\nCopyright (c) 2026 the olt developers\n"
        "The source is free software under the MIT License. The program as built also contains\n"
        "glyph tables generated from Debian's console-data fonts, under the GNU General\n"
        "Public License, version 2, so it is distributed under the GPL, version 2.\n"
#ifdef _WIN32
        "See LICENSE.txt and GPL-2.txt beside olt.exe.\n",
#else
        "See the copyright file that comes with olt (/usr/share/doc/olt/copyright).\n",
#endif
        "the version text");
  }
  if (options.headless) return RunHeadless(options);

  olt::LoadedWindow window = LoadWindow({options.scale, options.fullscreen});
  if (!window.backend) {
    Say(window.error);
    return ToInt(ExitStatus::kNoDisplay);
  }
  const auto context = std::make_unique<olt::Context>(*window.backend);
  const ExitStatus status = olt::RunProgram(*context);
  // The window could not be had, or was taken away: one line says why.
  const std::string reason = window.backend->SurfaceError();
  if (status == ExitStatus::kNoDisplay) {
#ifdef _WIN32
    Say(reason.empty() ? "no display could be opened" : reason);
#else
    Say(olt::NoDisplayLine(reason, std::getenv("DISPLAY")));
#endif
  } else if (status == ExitStatus::kDisplayLost && !reason.empty()) {
    Say(reason);
  }
  if (const int signal = olt::SignalOf(status)) olt::EndBySignal(signal);
  return ToInt(status);
}
// Memory kept aside for the moment memory runs out: throwing std::bad_alloc takes memory too,
// and where the limit is so tight that the C++ library could not keep its own reserve, the
// throw would end the program with an abort instead of its one line.
constexpr size_t kOutOfMemoryReserve = 4 * 1024;
std::atomic<void*> outOfMemoryReserve{nullptr};

// Called when an allocation fails: the reserve is given back for the exception to be made of.
void UseTheReserve() {
  std::free(outOfMemoryReserve.exchange(nullptr));
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

int OutOfMemory() {
  // One line of its own, with nothing to allocate for it.
  std::fputs("olt: out of memory\n", stderr);
  return ToInt(ExitStatus::kOutOfMemory);
}

}  // namespace

int main(int argc, char** argv) {
  outOfMemoryReserve = std::malloc(kOutOfMemoryReserve);
  if (outOfMemoryReserve.load() == nullptr) return OutOfMemory();
  std::set_new_handler(UseTheReserve);
#ifdef _WIN32
  olt::SetUpStandardStreams();
#else
  // A file larger than ulimit -f allows is a write that fails (EFBIG), told and ended with 4.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}
