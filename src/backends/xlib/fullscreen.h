#pragma once
#include <X11/Xlib.h>

#include "platform/rect.h"

namespace olt {

// Full screen for a window on X, the same for both X windows. Where a window manager says it
// carries out full screen (EWMH's _NET_WM_STATE_FULLSCREEN among what it supports), it is
// asked; otherwise the window itself takes the whole screen and gives it back, so that
// Alt+Enter always does what it says.
// Whether a window manager that follows the EWMH runs (it names its own window on the root).
bool ManagerNamesItself(Display* display);

// Whether such a window manager runs and names hint among the hints it supports.
bool ManagerSupports(Display* display, Atom hint);

// Where no such window manager runs, gives the keyboard to a window that has just been mapped:
// otherwise it stays wherever the last window left it (nowhere, once that window is gone). A
// manager decides this itself.
void TakeFocusUnmanaged(Display* display, Window window);

class XFullscreen {
 public:
  XFullscreen() = default;
  XFullscreen(Display* display, Window window);

  // Asked of the server the first time it is needed (a round trip), not as the window opens.
  bool ManagerDoesIt();
  // Sets the state property on a window not yet mapped, so that it maps full screen.
  void MarkBeforeMap();
  // The window was made as big as the screen before it was mapped, in place of windowed.
  void StartedFull(const Rect& windowed) {
    selfFull_ = true;
    windowed_ = windowed;
  }
  // Asks the manager, or moves and resizes the window over the whole screen (remembering where
  // it was) and back.
  void Set(bool fullscreen);
  // Whether the window is full screen: as the manager's state property says where it carries
  // it out (it may have been set by anyone), as the window made itself otherwise.
  bool Current();

 private:
  void AskManager(bool fullscreen);

  Display* display_ = nullptr;
  Window window_ = 0;
  Atom state_ = None;
  Atom fullscreenState_ = None;
  bool managerDoesIt_ = false;
  bool managerAsked_ = false;
  bool selfFull_ = false;
  Rect windowed_{};  // where the window was before it took the screen itself
};

}  // namespace olt
