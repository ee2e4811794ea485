#pragma once
#include <memory>

#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// The window straight on Xlib, its picture sent through MIT-SHM where the server shares
// memory with the program (a local display) and in plain requests where it does not.
// OpenSurface fails when no display can be opened or its visual is not TrueColor of depth 24
// or 30 with 32-bit pixels (the other depths are SDL's).
std::unique_ptr<Backend> MakeX11WindowBackend(const WindowOptions& options);

}  // namespace olt
