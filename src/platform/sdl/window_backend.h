#pragma once
#include <memory>

#include "platform/backend.h"

namespace olt {

struct WindowOptions {
  int scale = 0;  // 0: the largest integer scale that fits the desktop
  bool fullscreen = false;
};

// The SDL2 window. OpenSurface fails when there is no real display.
std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options);

}  // namespace olt
