#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/framebuffer.h"

namespace olt {

// Writes the frame as a 640 x 480 8-bit RGB PNG in the palette's colours.
// Returns an empty string on success, else what went wrong.
std::string WritePng(const Framebuffer& frame, const std::string& path);

// Writes width x height pixels, three bytes (R, G, B) a pixel, row by row, as an 8-bit RGB PNG.
// Returns an empty string on success, else what went wrong.
std::string WriteRgbPng(std::span<const uint8_t> rgb, int width, int height,
                        const std::string& path);

}  // namespace olt
