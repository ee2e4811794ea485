#pragma once
#include <memory>

#include "platform/backend.h"
#include "platform/window_options.h"

namespace olt {

// The Win32 window: a GDI window that shows the frame as an indexed bitmap. OpenSurface fails
// when no window can be made.
std::unique_ptr<Backend> MakeWin32WindowBackend(const WindowOptions& options);

}  // namespace olt
