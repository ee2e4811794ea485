// The entry point of the X11 window module, defined against the shared declaration so that
// the compiler checks that the module and its loader agree on the signature.
#include "backends/window/window_module_entry.h"
#include "backends/x11/x11_window_backend.h"

extern "C" __attribute__((visibility("default"))) olt::Backend* olt_make_window_backend(
    const olt::WindowOptions* options) {
  return olt::MakeX11WindowBackend(*options).release();
}
