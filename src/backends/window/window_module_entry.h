#pragma once
#include "backends/window/window_options.h"
#include "platform/backend.h"

// The window backend lives in a module of its own, loaded when a window is opened, so that the
// program itself maps none of the window system's libraries. This is the one function the
// module exports: the module defines it, the loader looks it up by this name.
extern "C" olt::Backend* olt_make_window_backend(const olt::WindowOptions* options);

namespace olt {

using WindowModuleEntry = decltype(&olt_make_window_backend);
inline constexpr const char* kWindowModuleEntryName = "olt_make_window_backend";

}  // namespace olt
