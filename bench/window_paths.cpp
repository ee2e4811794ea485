// One run of a way to put the 640 x 480 picture in a window, for window_paths.sh:
//   window_paths surface|texture-surface|renderer SCALE
// surface          the window surface drawn in software (what the program does)
// texture-surface  the window surface as SDL gives it by default (backed by a GPU texture)
// renderer         an accelerated SDL_Renderer with a streaming texture
// Prints: path, renderer name, milliseconds from start to the first picture shown and the
// window exposed, milliseconds for 100 further presents, peak resident memory in kB.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/palette.h"
#include "platform/sdl/integer_scale.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes the figure from the VmHWM line, the kernel's high-water mark of resident memory. For
// "VmHWM:    5120 kB", substr(6) drops the label, and stol skips the blanks and stops before the
// unit, giving 5120. Where the file or the line is absent the result is -1.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Tiles of 40 x 30 pixels, stepping through the colours along both axes. The mask keeps each
// number a valid palette index: at x = 600, y = 60 the sum is 15 + 2 = 17, which becomes 1.
olt::Framebuffer TestFrame() {
  olt::Framebuffer frame;
  for (int y = 0; y < olt::Framebuffer::kHeight; ++y) {
    for (int x = 0; x < olt::Framebuffer::kWidth; ++x) {
      frame.pixels[y * olt::Framebuffer::kWidth + x] = static_cast<uint8_t>((x / 40 + y / 30) & 15);
    }
  }
  return frame;
}

// Drops other events while it waits. The 2000 ms limit applies to each wait, so it gives up only
// after two seconds with no event at all.
void WaitExposed() {
  SDL_Event event;
  while (SDL_WaitEventTimeout(&event, 2000) != 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that SDL's start-up and the window's creation count towards the
  // first picture.
  const auto start = Clock::now();
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_paths surface|texture-surface|renderer SCALE\n");
    return 2;
  }
  const std::string path = argv[1];
  const int scale = std::atoi(argv[2]);
  // The hints have to be set before the window surface is first asked for, because SDL chooses its
  // backing then.
  if (path == "surface") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (path == "texture-surface") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_paths: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("OLT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640 * scale, 480 * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  const olt::Framebuffer frame = TestFrame();
  std::string rendererName = "software window surface";

  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<uint32_t> argb(640 * 480);
  std::function<void()> present;
  if (path == "renderer") {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) return 1;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    rendererName = info.name;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                640, 480);
    // The colour conversion and upload are repeated at every call, so the timed loop includes
    // them. The captures are references to locals of main, which outlive the calls.
    present = [&] {
      for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = 0xFF000000 | olt::kPalette[frame.pixels[i]];
      // The row length is in bytes: 640 pixels of 4 bytes, 2560.
      SDL_UpdateTexture(texture, nullptr, argb.data(), 640 * 4);
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      const olt::Placement p = olt::FitPicture(w, h);
      SDL_Rect where{p.x, p.y, 640 * p.scale, 480 * p.scale};
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      // Blackens the margins that the scaled picture leaves uncovered.
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, &where);
      SDL_RenderPresent(renderer);
    };
  } else {
    if (path == "texture-surface") rendererName = "window surface over a texture";
    present = [&] {
      // Asked for at each present, since a resize makes the earlier surface invalid.
      SDL_Surface* target = SDL_GetWindowSurface(window);
      std::array<uint32_t, 16> colours;
      for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t c = olt::kPalette[i];
        // Splits 0xRRGGBB into its channels and packs them in the surface's own pixel layout:
        // 0xAA5500 goes in as 170, 85, 0.
        colours[i] = SDL_MapRGB(target->format, c >> 16, (c >> 8) & 255, c & 255);
      }
      // The pitch is in bytes and the painter counts in pixels, hence the division by 4, which
      // relies on 32-bit surface pixels.
      olt::PaintScaled(frame, colours, SDL_MapRGB(target->format, 0, 0, 0),
                       olt::FitPicture(target->w, target->h),
                       static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w,
                       target->h);
      SDL_UpdateWindowSurface(window);
    };
  }
  present();
  WaitExposed();
  // Includes the wait for the exposure, even one that timed out.
  const double firstMs = MsSince(start);
  const auto loop = Clock::now();
  for (int i = 0; i < 100; ++i) present();
  const double loopMs = MsSince(loop);
  std::printf("%s\t%s\t%.1f\t%.1f\t%ld\n", path.c_str(), rendererName.c_str(), firstMs, loopMs,
              PeakResidentKb());
  // The texture goes before its renderer, because destroying a renderer frees its textures too.
  // Both are null on the window surface paths.
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
