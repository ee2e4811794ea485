#pragma once
#include <memory>

#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// The Win32 window: a GDI window that shows the picture from a bitmap of its own size, under the
// window shell. OpenSurface fails when no window can be made.
std::unique_ptr<Backend> MakeWin32WindowBackend(const WindowOptions& options);

}  // namespace olt
