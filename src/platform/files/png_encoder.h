#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace olt {

// Encodes width x height RGB pixels as an 8-bit RGB PNG in memory, so that a failing disk never
// leaves half a picture behind. Returns an empty string on success, else why it could not
// (out of memory, or no zlib to be had).
std::string EncodeRgbPng(std::span<const uint8_t> rgb, int width, int height,
                         std::vector<uint8_t>& bytes);

}  // namespace olt
