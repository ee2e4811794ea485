#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "backends/headless/headless_backend.h"
#include "core/context.h"
#include "platform/program_exit.h"

namespace olt {
// Failure messages show an exit status as its number.
inline void PrintTo(ExitStatus status, std::ostream* out) { *out << ToInt(status); }
}  // namespace olt

namespace olt::testing {

// A whole program run in-process on a key script, as `olt --headless --keys` would run it.
struct ScriptRun {
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Context> ctx;
  ExitStatus status = ExitStatus::kEnded;

  const Framebuffer& Frame() const { return ctx->graphics.Frame(); }
};

ScriptRun RunScript(std::string_view script, uint32_t seed = 1);

// A context over a headless backend, for driving one screen or the console directly.
struct Rig {
  explicit Rig(std::string_view script, uint32_t seed = 1);
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Context> ctx;
};

// The frame a screen starts from when a menu hands over: black, colour 15, size 1.
Graphics FreshGraphics();

// When a run ends waiting for a key, the frame last presented must be the one drawn: a
// drawing call that does not mark the frame changed leaves the screen behind. Fails the test
// with the difference otherwise.
void ExpectPresentedIsDrawn(HeadlessBackend& backend, const Framebuffer& drawn);

// Where two frames differ, for a readable failure message (empty when they are equal).
std::string DescribeDifference(const Framebuffer& actual, const Framebuffer& expected);

// Writes the frame to NAME.png in the test's working directory, to look at when a test fails;
// characters that do not belong in a file name become _.
void SaveFrame(const Framebuffer& frame, std::string_view name);

}  // namespace olt::testing
