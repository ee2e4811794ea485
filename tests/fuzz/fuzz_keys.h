#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/input.h"
#include "platform/script/key_script.h"

namespace olt::fuzz {

// The fuzzer's bytes as key presses, one byte a key, so that mutations stay keys:
//   0x00 S      a key without a character: code 0, then scan code S (any of 0 .. 255)
//   0xF5 A X Y  a pointer action: A & 3 is a press, the wheel up, the wheel down, or the second
//               press of a double click (3); at picture pixel x = (X + 256 (A >> 2 & 3)) % 640,
//               y = (Y + 256 (A >> 4 & 1)) % 480
//   0xF6 L H T  a paste of the L + 256 H bytes T that follow (any bytes: UTF-8 or not)
//   0xF8..0xFB  Up, Down, Left, Right (the menus' and the pointer's keys, in one byte)
//   0xFC        Ctrl-Break
//   0xFD L H    a wait of L + 256 H milliseconds, and 0xFD 0xFF 0xFF the longest a script can
//               ask for (kLongestWait, 2^31 - 1 ms: some 25 days)
//   0xFE C      the character code C itself (for the codes this table takes, and 0)
//   any other   that character code (control characters, ASCII, CP866 above 127, 0xFF)
// A trailing prefix without its operand bytes is dropped. Waits are not capped: a run's CPU
// does not grow with virtual time, and the longest waits are a case to fuzz.
inline constexpr uint8_t kPointerPrefix = 0xF5, kPastePrefix = 0xF6;
inline constexpr uint8_t kScanPrefix = 0x00, kUp = 0xF8, kDown = 0xF9, kLeft = 0xFA, kRight = 0xFB,
                         kBreak = 0xFC, kWaitPrefix = 0xFD, kCharPrefix = 0xFE;
inline constexpr int kLongestWait = 2'147'483'647;

// A pointer action, which the key script has no step for: it comes once as many inputs (keys
// and pastes) as inputsBefore have been taken, aimed at whatever the screen shows then.
struct FuzzPointer {
  size_t inputsBefore = 0;
  PointerAction action = PointerAction::kPress;
  int x = 0;
  int y = 0;
  bool secondPress = false;
  bool operator==(const FuzzPointer&) const = default;
};

// The steps the bytes give; the pointer actions among them go to pointers (dropped if none).
std::vector<ScriptStep> DecodeKeys(std::span<const uint8_t> bytes,
                                   std::vector<FuzzPointer>* pointers = nullptr);

// A whole input: its first byte is the seed of the run's random pixels (0 .. 255), so that the
// fuzzer tries pictures of many seeds; the keys follow. An empty input is seed 1, no keys.
struct FuzzInput {
  uint32_t seed = 1;
  std::vector<ScriptStep> steps;
  std::vector<FuzzPointer> pointers;
};
FuzzInput DecodeInput(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeInput(uint8_t seed, std::span<const ScriptStep> steps,
                                 std::span<const FuzzPointer> pointers = {});

// The bytes that decode to these steps and pointer actions (a wait from 65535 ms up, other than
// the longest, becomes several waits; a paste past 65535 bytes is cut there).
std::vector<uint8_t> EncodeKeys(std::span<const ScriptStep> steps,
                                std::span<const FuzzPointer> pointers = {});

}  // namespace olt::fuzz
