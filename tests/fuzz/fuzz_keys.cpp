#include "fuzz/fuzz_keys.h"

#include <algorithm>
#include <array>

namespace olt::fuzz {

namespace {

struct ArrowByte {
  uint8_t byte;
  uint8_t scan;
};

constexpr std::array kArrows = {ArrowByte{kUp, scancode::kUp}, ArrowByte{kDown, scancode::kDown},
                                ArrowByte{kLeft, scancode::kLeft},
                                ArrowByte{kRight, scancode::kRight}};

constexpr int kLongestOperand = 0xFFFF;

bool IsReserved(uint8_t byte) {
  return byte == kScanPrefix || (byte >= kUp && byte <= kCharPrefix);
}

}  // namespace

std::vector<ScriptStep> DecodeKeys(std::span<const uint8_t> bytes) {
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t byte = bytes[i];
    const size_t left = bytes.size() - i - 1;
    if (!IsReserved(byte)) {
      steps.emplace_back(Key::Char(byte));
    } else if (byte == kScanPrefix || byte == kCharPrefix) {
      if (left < 1) break;
      const uint8_t operand = bytes[++i];
      steps.emplace_back(byte == kScanPrefix ? Key::Extended(operand) : Key::Char(operand));
    } else if (byte == kWaitPrefix) {
      if (left < 2) break;
      const int operand = bytes[i + 1] | bytes[i + 2] << 8;
      i += 2;
      if (operand == 0) continue;
      steps.emplace_back(ScriptWait{operand == kLongestOperand ? kLongestWait : operand});
    } else if (byte == kBreak) {
      steps.emplace_back(Key::Break());
    } else {
      const auto arrow = std::find_if(kArrows.begin(), kArrows.end(),
                                      [&](const ArrowByte& a) { return a.byte == byte; });
      steps.emplace_back(Key::Extended(arrow->scan));
    }
  }
  return steps;
}

namespace {

void EncodeKey(const Key& key, std::vector<uint8_t>& out) {
  if (key.ctrlBreak) {
    out.push_back(kBreak);
  } else if (key.code != 0) {
    if (IsReserved(key.code)) out.push_back(kCharPrefix);
    out.push_back(key.code);
  } else {
    const auto arrow = std::find_if(kArrows.begin(), kArrows.end(),
                                    [&](const ArrowByte& a) { return a.scan == key.scan; });
    if (arrow != kArrows.end()) {
      out.push_back(arrow->byte);
    } else {
      out.push_back(kScanPrefix);
      out.push_back(key.scan);
    }
  }
}

void EncodeWait(int milliseconds, std::vector<uint8_t>& out) {
  auto push = [&](int operand) {
    out.push_back(kWaitPrefix);
    out.push_back(static_cast<uint8_t>(operand & 0xFF));
    out.push_back(static_cast<uint8_t>(operand >> 8));
  };
  if (milliseconds == kLongestWait) return push(kLongestOperand);
  while (milliseconds > 0) {
    const int part = std::min(milliseconds, kLongestOperand - 1);
    push(part);
    milliseconds -= part;
  }
}

}  // namespace

std::vector<uint8_t> EncodeKeys(std::span<const ScriptStep> steps) {
  std::vector<uint8_t> out;
  for (const ScriptStep& step : steps) {
    if (const Key* key = std::get_if<Key>(&step)) {
      EncodeKey(*key, out);
    } else {
      EncodeWait(std::get<ScriptWait>(step).milliseconds, out);
    }
  }
  return out;
}

FuzzInput DecodeInput(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  return {bytes[0], DecodeKeys(bytes.subspan(1))};
}

std::vector<uint8_t> EncodeInput(uint8_t seed, std::span<const ScriptStep> steps) {
  std::vector<uint8_t> out = {seed};
  const std::vector<uint8_t> keys = EncodeKeys(steps);
  out.insert(out.end(), keys.begin(), keys.end());
  return out;
}

}  // namespace olt::fuzz
