#include "backends/sdl/wayland_display.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdlib>

namespace olt {

void WaylandDisplay::Watch(SDL_Window* window) {
  display_ = nullptr;
  getError_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WAYLAND) {
    return;
  }
  // SDL has loaded the client library already; it is looked up, never loaded a second time.
  void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return;
  getError_ = reinterpret_cast<int (*)(void*)>(dlsym(library, "wl_display_get_error"));
  if (getError_ != nullptr) display_ = info.info.wl.display;
#else
  (void)window;
#endif
}

bool WaylandDisplay::Lost() const { return display_ != nullptr && getError_(display_) != 0; }

std::string WaylandDisplay::LostText() const {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return "the connection to the Wayland display '" +
         std::string(name != nullptr && *name != '\0' ? name : "wayland-0") + "' was lost";
}

}  // namespace olt
