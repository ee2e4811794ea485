#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace olt {

// Encodes width x height RGB pixels as an 8-bit RGB PNG in memory, so that a failing disk never
// leaves half a picture behind; false only when the encoder runs out of memory. One per build:
// libpng where it exists, stb_image_write on Windows.
bool EncodeRgbPng(std::span<const uint8_t> rgb, int width, int height, std::vector<uint8_t>& bytes);

}  // namespace olt
