#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/script/key_script.h"

namespace olt::fuzz {

// The fuzzer's bytes as key presses, one byte a key, so that mutations stay keys:
//   0x00 S      a key without a character: code 0, then scan code S (any of 0 .. 255)
//   0xF8..0xFB  Up, Down, Left, Right (the menus' and the pointer's keys, in one byte)
//   0xFC        Ctrl-Break
//   0xFD L H    a wait of L + 256 H milliseconds, and 0xFD 0xFF 0xFF the longest a script can
//               ask for (kLongestWait, 2^31 - 1 ms: some 25 days)
//   0xFE C      the character code C itself (for the codes this table takes, and 0)
//   any other   that character code (control characters, ASCII, CP866 above 127, 0xFF)
// A trailing prefix without its operand bytes is dropped. Waits are not capped: a run's CPU
// does not grow with virtual time, and the longest waits are a case to fuzz.
inline constexpr uint8_t kScanPrefix = 0x00, kUp = 0xF8, kDown = 0xF9, kLeft = 0xFA, kRight = 0xFB,
                         kBreak = 0xFC, kWaitPrefix = 0xFD, kCharPrefix = 0xFE;
inline constexpr int kLongestWait = 2'147'483'647;

std::vector<ScriptStep> DecodeKeys(std::span<const uint8_t> bytes);

// A whole input: its first byte is the seed of the run's random pixels (0 .. 255), so that the
// fuzzer tries pictures of many seeds; the keys follow. An empty input is seed 1, no keys.
struct FuzzInput {
  uint32_t seed = 1;
  std::vector<ScriptStep> steps;
};
FuzzInput DecodeInput(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeInput(uint8_t seed, std::span<const ScriptStep> steps);

// The bytes that decode to these steps (a wait from 65535 ms up, other than the longest,
// becomes several waits).
std::vector<uint8_t> EncodeKeys(std::span<const ScriptStep> steps);

}  // namespace olt::fuzz
