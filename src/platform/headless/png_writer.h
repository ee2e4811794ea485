#pragma once
#include <string>

#include "platform/framebuffer.h"

namespace olt {

// Writes the frame as a 640 x 480 8-bit RGB PNG in the palette's colours.
// Returns an empty string on success, else what went wrong.
std::string WritePng(const Framebuffer& frame, const std::string& path);

}  // namespace olt
