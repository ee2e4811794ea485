#pragma once
#include <SDL.h>

namespace olt {

// Gives SDL the program's largest small icon (64 pixels), for the window systems that take
// the icon from SDL rather than from _NET_WM_ICON (Wayland's compositors that read it, KMS).
void SetSdlWindowIcon(SDL_Window* window);

}  // namespace olt
