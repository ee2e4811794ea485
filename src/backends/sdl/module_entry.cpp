// The entry point of the window module. Defining it against the shared declaration makes the
// compiler check that the module and its loader agree on the signature.
#include "backends/sdl/window_backend.h"
#include "backends/window/window_module_entry.h"

extern "C" __attribute__((visibility("default"))) olt::Backend* olt_make_window_backend(
    const olt::WindowOptions* options) {
  return olt::MakeWindowBackend(*options).release();
}
