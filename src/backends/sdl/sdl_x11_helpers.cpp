/*
 * Does Xlib work on the X window that SDL created. X11Of unwraps the SDL window into its display
 * and window id, and the functions taking an SDL window return early when it gives none. Two error
 * handlers share the file's globals: one ends the program when the watched window is destroyed,
 * the other briefly records whether a probe failed.
 */
#include "backends/sdl/sdl_x11_helpers.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "backends/xlib/display_lost.h"
#include "backends/xlib/fullscreen.h"
#include "backends/xlib/window_hints.h"
#include "backends/xlib/x_selections.h"
#include "platform/program_exit.h"

namespace olt {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

std::optional<X11Window> X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // SDL reads the version set above to know which layout to fill in, and info.info.x11 is
  // meaningful only when the subsystem is X11.
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

Window g_watched = 0;
int (*g_previousHandler)(Display*, XErrorEvent*) = nullptr;

int EndOnWindowError(Display* display, XErrorEvent* error) {
  if (g_watched != 0 && error->resourceid == g_watched &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    std::fprintf(stderr, "olt: the window was destroyed by another program\n");
    std::fflush(stderr);
    // _Exit runs no destructors or exit handlers, which could call Xlib from inside its error
    // handler; hence the explicit flush before it.
    std::_Exit(ToInt(ExitStatus::kDisplayLost));
  }
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

bool g_gone = false;
int NoteGone(Display*, XErrorEvent* error) {
  g_gone = g_gone || error->error_code == BadWindow;
  return 0;
}

}  // namespace

void SetWindowManagerHints(SDL_Window* window) {
  if (const std::optional<X11Window> x11 = X11Of(window)) {
    SetWindowHints(x11->display, x11->window);
  }
}

void TakeFocusWhereUnmanaged(SDL_Window* window) {
  const auto x11 = X11Of(window);
  if (!x11) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return;
  }
  TakeFocusUnmanaged(x11->display, x11->window);
}

void EndWhenDisplayLost() {
  IgnoreBrokenPipes();
  XSetIOErrorHandler(EndOnLostDisplay);
}

void EndWhenWindowDestroyed(SDL_Window* window) {
  const auto x11 = X11Of(window);
  if (!x11) return;
  g_watched = x11->window;
  // Installed once: a second call only changes the watched window. Saving the handler again would
  // make EndOnWindowError its own predecessor and recurse without end.
  if (g_previousHandler == nullptr) g_previousHandler = XSetErrorHandler(EndOnWindowError);
}

bool WindowGone(SDL_Window* window) {
  const auto x11 = X11Of(window);
  if (!x11) return false;
  // Errors of earlier requests are delivered to the earlier handler first, so that NoteGone sees
  // only the probe's.
  XSync(x11->display, False);
  g_gone = false;
  auto* previous = XSetErrorHandler(NoteGone);
  XWindowAttributes attributes;
  XGetWindowAttributes(x11->display, x11->window, &attributes);
  XSync(x11->display, False);
  XSetErrorHandler(previous);
  return g_gone;
}

bool NamesLaterXScreen() {
  const char* name = std::getenv("DISPLAY");
  // For "a.b:0.1" the last colon gives ":0.1" and the dot after it gives 1, so true; ":0" and
  // ":0.0" give false. Dots in the host name are passed over.
  const char* colon = name == nullptr ? nullptr : std::strrchr(name, ':');
  const char* dot = colon == nullptr ? nullptr : std::strchr(colon, '.');
  return dot != nullptr && std::atoi(dot + 1) > 0;
}

std::unique_ptr<XFullscreen> X11Fullscreen(SDL_Window* window) {
  const auto x11 = X11Of(window);
  if (!x11) return nullptr;
  return std::make_unique<XFullscreen>(x11->display, x11->window);
}

std::unique_ptr<XSelections> X11Selections(SDL_Window* window) {
  const auto x11 = X11Of(window);
  if (!x11) return nullptr;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::make_unique<XSelections>(x11->display, x11->window);
}

}  // namespace olt
