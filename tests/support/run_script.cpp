/*
 * Runs the program, or sets up a context for a single screen, on a headless backend fed by a key
 * script, and compares or saves the resulting frames. RunScript and Rig both get their backend
 * from MakeBackend and build the context over it. Frame checks go through DescribeDifference,
 * whose empty result means equal frames.
 */
#include "support/run_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>

#include "app/run.h"
#include "platform/files/png_writer.h"

namespace olt::testing {

namespace {
std::unique_ptr<HeadlessBackend> MakeBackend(std::string_view script, uint32_t seed) {
  KeyScript parsed = ParseKeyScript(script);
  // A script that does not parse throws here, before a backend exists, so a mistyped test cannot
  // run on half its keys.
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  auto backend = std::make_unique<HeadlessBackend>(std::move(parsed.steps), seed);
  backend->KeepPresentedFrames();
  return backend;
}
}  // namespace

ScriptRun RunScript(std::string_view script, uint32_t seed) {
  ScriptRun run;
  run.backend = MakeBackend(script, seed);
  run.ctx = std::make_unique<Context>(*run.backend);
  run.status = RunProgram(*run.ctx);
  if (run.status == ExitStatus::kScriptRanOut) ExpectPresentedIsDrawn(*run.backend, run.Frame());
  return run;
}

void ExpectPresentedIsDrawn(HeadlessBackend& backend, const Framebuffer& drawn) {
  const std::string difference = DescribeDifference(backend.LastPresented(), drawn);
  EXPECT_EQ(difference, "") << "the frame presented while the program waits is not the one drawn";
}

// The context is built from the backend, so this relies on Rig declaring backend first: members
// are initialised in that order and destroyed in reverse.
Rig::Rig(std::string_view script, uint32_t seed)
    : backend(MakeBackend(script, seed)), ctx(std::make_unique<Context>(*backend)) {}

Graphics FreshGraphics() { return Graphics(); }

std::string DescribeDifference(const Framebuffer& actual, const Framebuffer& expected) {
  int count = 0;
  int firstX = -1;
  int firstY = -1;
  // The bounds start inside out, so the first differing pixel sets all four.
  int minX = Framebuffer::kWidth, minY = Framebuffer::kHeight, maxX = -1, maxY = -1;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      // The scan goes row by row, so the first difference is the topmost, then leftmost. If only
      // (3, 1) and (1, 2) differ, the box is (1, 1)-(3, 2) and the first is (3, 1).
      if (count++ == 0) {
        firstX = x;
        firstY = y;
      }
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  if (count == 0) return {};
  return std::to_string(count) + " pixels differ within (" + std::to_string(minX) + ", " +
         std::to_string(minY) + ")-(" + std::to_string(maxX) + ", " + std::to_string(maxY) +
         "); first at (" + std::to_string(firstX) + ", " + std::to_string(firstY) + "): actual " +
         std::to_string(actual.At(firstX, firstY)) + ", expected " +
         std::to_string(expected.At(firstX, firstY));
}

void SaveFrame(const Framebuffer& frame, std::string_view name) {
  // One file a case, named after it with whatever a file name should not hold turned into _.
  std::string file;
  // The cast matters because isalnum is undefined for negative char values. Names such as "a-b"
  // and "a b" both become a_b.png.
  for (const char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  WritePng(frame, file + ".png");
}

}  // namespace olt::testing
