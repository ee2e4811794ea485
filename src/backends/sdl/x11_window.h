#pragma once
#include <SDL.h>

#include <optional>

namespace olt {

// What SDL does not tell of its X window. Each of these does nothing (or gives nothing) when
// the window is not on X11.

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window-manager hints of both X windows (backends/xlib/window_hints.h): WM_CLASS "olt",
// "OLT" where SDL would say "olt", "olt", the icon, WM_CLIENT_MACHINE and the rest. SDL answers
// _NET_WM_PING itself.
void SetWindowManagerHints(SDL_Window* window);

// Makes a broken connection to the X server end the program with the status of a lost display
// and a line that says so, in place of Xlib's own message and status 1.
void EndWhenDisplayLost(SDL_Window* window);

// The size the X server has given the window. SDL's own idea of it is wrong after a full-screen
// request that no window manager carried out: SDL takes the window for as big as the screen.
std::optional<WindowSize> ServerWindowSize(SDL_Window* window);

// The new size of the window when an event of the window system (SDL_SYSWMEVENT) reports one.
std::optional<WindowSize> ResizeOf(SDL_Window* window, const SDL_Event& event);

}  // namespace olt
