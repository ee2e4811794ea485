#pragma once
#include <SDL.h>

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

}  // namespace olt
