#pragma once
#include <SDL.h>

#include <memory>

namespace olt {

class XFullscreen;
class XSelections;

// What SDL does not do for its window on X11. Each of these does nothing (or gives nothing)
// when the window is not on X11.

// The window-manager hints of both X windows (backends/xlib/window_hints.h): WM_CLASS "olt",
// "OLT" where SDL would say "olt", "olt", the icon, WM_CLIENT_MACHINE and the rest. SDL answers
// _NET_WM_PING itself.
void SetWindowManagerHints(SDL_Window* window);

// Gives the keyboard to the window where no window manager does (backends/xlib/fullscreen.h),
// once it is viewable.
void TakeFocusWhereUnmanaged(SDL_Window* window);

// Makes a broken connection to any X display end the program with the status of a lost display
// and one line that says so, in place of Xlib's own message and status 1. Called before SDL
// opens its connection, so that a server that goes away while the window opens is told too.
void EndWhenDisplayLost();

// Makes an X error about the window itself (another program destroyed it) end the program with
// the lost display's status and one line, in place of Xlib's dump and status 1.
void EndWhenWindowDestroyed(SDL_Window* window);

// Whether the X server no longer has the window (another program destroyed it).
bool WindowGone(SDL_Window* window);

// Whether DISPLAY names a screen other than the first (":0.1"). SDL's XRandR view of a display
// lists every screen at the same place and opens windows on the first; without it, SDL sees
// only the screen DISPLAY names.
bool NamesLaterXScreen();

// Full screen done as the X11 window does it, on SDL's X window: through the window manager
// where it carries it out, by the window itself otherwise. None off X11.
std::unique_ptr<XFullscreen> X11Fullscreen(SDL_Window* window);

// Pastes asked of the selection owner on SDL's X window, as the X11 window asks them: SDL's own
// way takes the clipboard with empty text when an owner answers late, and reads the stale cut
// buffer when nothing owns it. None off X11. The answers come as SDL_SYSWMEVENT, which this
// turns on.
std::unique_ptr<XSelections> X11Selections(SDL_Window* window);

}  // namespace olt
