#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/window_options.h"

namespace olt {

// The SDL2 window. OpenSurface fails when there is no real display.
std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options);

}  // namespace olt
