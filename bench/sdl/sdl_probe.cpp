// The least an SDL2 program does to show olt's picture: a window, its window surface painted
// and presented once, nothing else. One hint only, as olt's SDL window sets it: the window
// surface is kept in the program's memory (SDL would otherwise put it through an OpenGL
// renderer, on a machine without a GPU Mesa's software one, with a thread a core).
//   sdl_probe SCALE FRAME [FRAME...]
// Each FRAME is 640 x 480 bytes of colour numbers (0 to 15). The probe opens a window titled
// "sdl_probe" at SCALE x 640 x 480, paints the first frame into the window surface and presents
// it, presents it again when exposed, and answers each key press by painting and presenting
// only the region in which the next frame (in turn, from the second on) differs from the one
// shown. It ends when its window is closed or on a signal. bench/run measures it beside olt's
// SDL window.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "probe_frames.h"

namespace {

using namespace probe_frames;

// Paints r of the frame into a 32-bit surface; any other surface is painted through
// SDL_FillRect, a rectangle a pixel.
void Paint(const Frame& frame, const Box& r, int scale, SDL_Surface* surface) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(kPalette[i] >> 16),
                            static_cast<Uint8>(kPalette[i] >> 8), static_cast<Uint8>(kPalette[i]));
  }
  if (surface->format->BytesPerPixel != 4) {
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        SDL_Rect pixel{x * scale, y * scale, scale, scale};
        SDL_FillRect(surface, &pixel, colours[frame[y * kWidth + x]]);
      }
    }
    return;
  }
  SDL_LockSurface(surface);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  for (int y = r.top; y <= r.bottom; ++y) {
    uint32_t* row = pixels + y * scale * pitch;
    for (int x = r.left; x <= r.right; ++x) {
      std::fill_n(row + x * scale, scale, colours[frame[y * kWidth + x]]);
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(row + r.left * scale, (r.right - r.left + 1) * scale, row + copy * pitch);
    }
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: sdl_probe SCALE FRAME [FRAME...]\n");
    return 2;
  }
  std::vector<Frame> frames(argc - 2);
  for (int i = 2; i < argc; ++i) {
    if (!ReadFrame(argv[i], frames[i - 2])) {
      std::fprintf(stderr, "sdl_probe: %s is no 640 x 480 frame of colour numbers\n", argv[i]);
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_probe: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("sdl_probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * scale, kHeight * scale, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "sdl_probe: %s\n", SDL_GetError());
    return 1;
  }
  Paint(frames[0], {0, 0, kWidth - 1, kHeight - 1}, scale, surface);
  SDL_UpdateWindowSurface(window);

  std::vector<std::optional<Box>> steps(frames.size());
  size_t shown = 0;
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window);
    } else if (event.type == SDL_KEYDOWN && frames.size() > 1) {
      const size_t next = shown + 1 < frames.size() ? shown + 1 : 1;
      if (!steps[shown]) steps[shown] = Changed(frames[shown], frames[next]);
      const Box r = *steps[shown];
      shown = next;
      if (r.Empty()) continue;
      surface = SDL_GetWindowSurface(window);
      Paint(frames[shown], r, scale, surface);
      const SDL_Rect rect{r.left * scale, r.top * scale, (r.right - r.left + 1) * scale,
                          (r.bottom - r.top + 1) * scale};
      SDL_UpdateWindowSurfaceRects(window, &rect, 1);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
