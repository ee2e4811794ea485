#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// The modules' file names, and where they are looked for: beside the program (a build tree),
// then in ../lib/olt from it (an installed tree). The X11 one draws on Xlib alone; SDL's
// serves every video system (Wayland, KMS, X11 too).
inline constexpr const char* kWindowModuleName = "olt-window.so";
inline constexpr const char* kX11WindowModuleName = "olt-window-x11.so";

// How the error of a window that could not reach its display at all begins.
inline constexpr const char* kNoDisplayPrefix = "no display could be opened";

struct WindowModules {
  std::vector<std::string> names;  // in the order they are tried
  std::string error;               // why there are none
};

// Which window modules to try, from the variable OLT_WINDOW_BACKEND ("sdl", "x11", or unset
// or empty for the default) and DISPLAY: by default the X11 module where an X display is
// named, then SDL's should that one not open; SDL's alone otherwise.
WindowModules ChooseWindowModules(const char* backend, const char* display);

struct LoadedWindow {
  std::unique_ptr<Backend> backend;
  std::string error;  // why there is no backend
};

// Why the module file at path cannot be loaded safely (cut short, or no ELF file); empty when it
// looks whole, or when it cannot be read at all, which dlopen reports itself.
std::string ModuleDamage(const std::string& path);

LoadedWindow LoadWindowBackend(const WindowOptions& options);

}  // namespace olt
