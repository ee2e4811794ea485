#pragma once
#include <cstdint>
#include <ctime>

namespace olt {

// The seed a window's opening picture takes: the wall clock mixed with a fine counter of the
// system's, so that two starts within one second still grow different pictures.
inline uint32_t ClockSeed(uint64_t counter) {
  return static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(counter) ^
         static_cast<uint32_t>(counter >> 32);
}

}  // namespace olt
