// Loaded before SDL (LD_PRELOAD), makes SDL's blocking event wait fail the way it does when its
// event queue breaks, for the test of what the window does then. The waits with a time-out and
// the polls still work, so the window opens and draws as usual.
#include <SDL.h>

extern "C" __attribute__((visibility("default"))) int SDL_WaitEvent(SDL_Event*) {
  SDL_SetError("the event queue is broken (a test's stand-in)");
  return 0;
}
