// The entry point of the window module, which the program loads only when it opens a window:
// a headless run then maps none of SDL's libraries.
#include "platform/window/window_module.h"

#include "platform/sdl/window_backend.h"

extern "C" __attribute__((visibility("default"))) olt::Backend* OLT_WINDOW_MODULE_ENTRY(
    const olt::WindowOptions* options) {
  return olt::MakeWindowBackend(*options).release();
}
