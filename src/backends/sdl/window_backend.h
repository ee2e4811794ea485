#pragma once
#include <memory>

#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// The SDL2 window. OpenSurface fails when there is no real display.
std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options);

}  // namespace olt
