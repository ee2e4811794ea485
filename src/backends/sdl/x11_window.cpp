/*
 * Reaches under an SDL window to Xlib for hints, lost connections and sizes; every function first
 * gets the X11 handles through one lookup, whose empty result makes it a no-op or an empty answer.
 */
#include "backends/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "backends/xlib/display_lost.h"
#include "backends/xlib/window_hints.h"

namespace olt {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

std::optional<X11Window> X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which struct layout the caller was built with, so it must be
  // set before the query.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

void SetWindowManagerHints(SDL_Window* window) {
  if (const std::optional<X11Window> x11 = X11Of(window)) {
    SetWindowHints(x11->display, x11->window);
  }
}

void EndWhenDisplayLost(SDL_Window* window) {
  // Xlib keeps one such handler for the whole process, so the window serves only to tell that X11
  // is in use.
  if (X11Of(window)) XSetIOErrorHandler(EndOnLostDisplay);
}

std::optional<WindowSize> ServerWindowSize(SDL_Window* window) {
  const auto x11 = X11Of(window);
  XWindowAttributes attributes;
  // Asks the server and waits for its reply; zero means the request failed and attributes must not
  // be read.
  if (!x11 || XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) {
    return std::nullopt;
  }
  return WindowSize{attributes.width, attributes.height};
}

std::optional<WindowSize> ResizeOf(SDL_Window* window, const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  const XEvent& x = event.syswm.msg->msg.x11.event;
  const auto x11 = X11Of(window);
  // ConfigureNotify also comes for moves and restacking, so the size returned may be unchanged;
  // events for other windows are dropped.
  if (x.type != ConfigureNotify || !x11 || x.xconfigure.window != x11->window) return std::nullopt;
  return WindowSize{x.xconfigure.width, x.xconfigure.height};
}

}  // namespace olt
