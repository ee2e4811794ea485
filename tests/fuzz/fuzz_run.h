#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace olt::fuzz {

// The whole program run once, headless and in-process, from the title screen on, on the keys
// and the seed that the bytes decode to (DecodeInput), with a fresh context. Returns what went
// wrong, or an empty string.
std::string RunOnKeys(std::span<const uint8_t> bytes);

}  // namespace olt::fuzz
