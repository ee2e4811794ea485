#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/window/window_options.h"

// The window backend lives in a module of its own, loaded when a window is opened, so that
// the program itself needs none of SDL's libraries.
#define OLT_WINDOW_MODULE_ENTRY olt_make_window_backend

namespace olt {

// The module's file name, and where it is looked for: beside the program (a build tree), then
// in ../lib/olt from it (an installed tree).
inline constexpr const char* kWindowModuleName = "olt-window.so";

struct LoadedWindow {
  std::unique_ptr<Backend> backend;
  std::string error;  // why there is no backend
};

LoadedWindow LoadWindowBackend(const WindowOptions& options);

}  // namespace olt
