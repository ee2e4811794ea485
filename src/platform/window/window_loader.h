#pragma once
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/window_options.h"

namespace olt {

// The module's file name, and where it is looked for: beside the program (a build tree), then
// in ../lib/olt from it (an installed tree).
inline constexpr const char* kWindowModuleName = "olt-window.so";

struct LoadedWindow {
  std::unique_ptr<Backend> backend;
  std::string error;  // why there is no backend
};

// Why the module file at path cannot be loaded safely (cut short, or no ELF file); empty when it
// looks whole, or when it cannot be read at all, which dlopen reports itself.
std::string ModuleDamage(const std::string& path);

LoadedWindow LoadWindowBackend(const WindowOptions& options);

}  // namespace olt
