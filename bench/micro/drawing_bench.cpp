// The drawing layer and the screens' redraws, each timed on its own.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "backends/window/frame_scaling.h"
#include "core/context.h"
#include "core/screens.h"
#include "entry/entry_screen.h"
#include "entry/entry_texts.h"
#include "micro/cycling_backend.h"
#include "platform/draw/palette.h"

namespace olt::bench {
namespace {

// A row of 40 characters with the ink of ordinary text: letters, digits, blanks.
const std::string kRow40 = "TRANSLATION FROM HEXADECIMAL SISTEM 1999";

void BM_ClearViewPort(benchmark::State& state) {
  Graphics g;
  for (auto _ : state) {
    g.ClearViewPort();
    benchmark::DoNotOptimize(g.Frame().pixels.data());
  }
}
BENCHMARK(BM_ClearViewPort);

// The message bar: the black strip at the top of the entry screens, then its text.
void BM_MessageBar(benchmark::State& state) {
  CyclingBackend backend({Key::Char(keycode::kEnter)});
  Context ctx(backend);
  ctx.language = kEnglish;
  for (auto _ : state) {
    ShowMessage(ctx, kContinueText);
    benchmark::DoNotOptimize(ctx.graphics.Frame().pixels.data());
  }
}
BENCHMARK(BM_MessageBar);

void BM_OutTextXY40(benchmark::State& state) {
  Graphics g;
  g.SetTextStyle(0, 0, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    g.OutTextXY(0, 200, kRow40);
    benchmark::DoNotOptimize(g.Frame().pixels.data());
  }
}
BENCHMARK(BM_OutTextXY40)->Arg(1)->Arg(2);

// A screen run until its first key takes the program elsewhere: the whole redraw of a menu or
// page, with the key read that ends it.
template <void (*Screen)(Context&), Flag kLeavesFor>
void BM_ScreenRedraw(benchmark::State& state) {
  CyclingBackend backend({Key::Char(keycode::kEnter)});
  Context ctx(backend);
  ctx.language = kEnglish;
  for (auto _ : state) {
    ctx.request.ClearAll();
    Screen(ctx);
    if (!ctx.request[kLeavesFor]) state.SkipWithError("the screen did not leave as expected");
  }
}
BENCHMARK(BM_ScreenRedraw<MainMenu, Flag::kTranslationMenu>)->Name("BM_MainMenuRedraw");
BENCHMARK(BM_ScreenRedraw<Help, Flag::kMainMenu>)->Name("BM_HelpPage");

// The frame into the window's 32-bit pixels, at scale 1 and 2, as a present does it.
void BM_FrameToWindowPixels(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  Framebuffer frame;
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<uint8_t>(i % 16);
  std::array<uint32_t, 16> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = kPalette[i];
  const int width = Framebuffer::kWidth * scale;
  const int height = Framebuffer::kHeight * scale;
  std::vector<uint32_t> window(static_cast<size_t>(width) * height);
  const Placement placement = FitPicture(width, height);
  for (auto _ : state) {
    PaintScaled(frame, colours, 0, placement, window.data(), width, width, height);
    benchmark::DoNotOptimize(window.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(window.size()) * 4);
}
BENCHMARK(BM_FrameToWindowPixels)->Arg(1)->Arg(2);

}  // namespace
}  // namespace olt::bench
