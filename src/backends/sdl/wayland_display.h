#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace olt {

// The Wayland connection under an SDL window, watched for the compositor going away: SDL then
// ends its event loop as if the user had quit.
class WaylandDisplay {
 public:
  // Takes the window's connection; nothing is watched when the window is not on Wayland.
  void Watch(SDL_Window* window);
  // Whether the connection has failed (the compositor ended or closed it).
  bool Lost() const;
  // The line that says so.
  std::string LostText() const;

 private:
  void* display_ = nullptr;  // the wl_display, left opaque: SDL loads the library itself
  int (*getError_)(void*) = nullptr;
};

// Why SDL cannot open its window on the Wayland display the environment names, where it can be
// told before SDL tries: a compositor that offers no seat (no keyboard, no pointer; a headless
// one), on which SDL's Wayland driver ends the program with a crash. None where the display
// has a seat, cannot be reached, or the Wayland library is missing: SDL says then.
std::optional<std::string> WaylandWithoutSeat();

}  // namespace olt
