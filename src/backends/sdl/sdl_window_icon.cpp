#include "backends/sdl/sdl_window_icon.h"

#include <cstdint>
#include <span>

#include "backends/xlib/window_icon.h"

namespace olt {

void SetSdlWindowIcon(SDL_Window* window) {
  const std::span<const uint32_t> table = WindowIconTable();
  // The table is width, height, pixels, one icon after another, the largest last.
  std::span<const uint32_t> largest;
  for (size_t at = 0; at + 2 <= table.size();) {
    const size_t pixels = size_t{table[at]} * table[at + 1];
    if (at + 2 + pixels > table.size()) break;
    largest = table.subspan(at, 2 + pixels);
    at += 2 + pixels;
  }
  if (window == nullptr || largest.empty()) return;
  const int width = static_cast<int>(largest[0]);
  const int height = static_cast<int>(largest[1]);
  // SDL only reads the pixels while it copies them into the window's icon.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(largest.data() + 2), width, height,
                                         32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace olt
