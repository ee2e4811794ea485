#pragma once
#include <array>
#include <cstdint>

namespace olt {

// Glyphs in code page 866 order, one byte a row, bit 7 the leftmost pixel.
// Generated at build time from the console fonts.
extern const std::array<std::array<uint8_t, 8>, 256> kFont8x8;
extern const std::array<std::array<uint8_t, 16>, 256> kConsoleFont8x16;

}  // namespace olt
