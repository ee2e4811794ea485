#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

namespace olt {

// Encodes width x height RGB pixels as an 8-bit RGB PNG into an open file; false when the
// encoder or a write failed. One per build: libpng where it exists, stb_image_write on Windows.
bool EncodeRgbPng(std::FILE* file, std::span<const uint8_t> rgb, int width, int height);

}  // namespace olt
