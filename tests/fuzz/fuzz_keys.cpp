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

// This operand stands for kLongestWait, so the longest wait written literally is 65534 ms.
constexpr int kLongestOperand = 0xFFFF;

bool IsReserved(uint8_t byte) {
  return byte == kScanPrefix || byte == kPointerPrefix || byte == kPastePrefix ||
         (byte >= kUp && byte <= kCharPrefix);
}

constexpr PointerAction kActions[] = {PointerAction::kPress, PointerAction::kWheelUp,
                                      PointerAction::kWheelDown, PointerAction::kPress};

}  // namespace

std::vector<ScriptStep> DecodeKeys(std::span<const uint8_t> bytes,
                                   std::vector<FuzzPointer>* pointers) {
  std::vector<ScriptStep> steps;
  size_t inputs = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t byte = bytes[i];
    const size_t left = bytes.size() - i - 1;
    if (byte == kPointerPrefix) {
      if (left < 3) break;
      const uint8_t a = bytes[i + 1];
      FuzzPointer pointer{inputs, kActions[a & 3], (bytes[i + 2] + 256 * (a >> 2 & 3)) % 640,
                          (bytes[i + 3] + 256 * (a >> 4 & 1)) % 480, (a & 3) == 3};
      i += 3;
      if (pointers != nullptr) pointers->push_back(pointer);
      continue;
    }
    if (byte == kPastePrefix) {
      if (left < 2) break;
      const size_t length = bytes[i + 1] | size_t{bytes[i + 2]} << 8;
      if (left - 2 < length) break;
      const auto* text = reinterpret_cast<const char*>(bytes.data() + i + 3);
      steps.emplace_back(ScriptPaste{std::string(text, length)});
      ++inputs;
      i += 2 + length;
      continue;
    }
    if (byte != kWaitPrefix) ++inputs;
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
  // Must come before the loop, which would turn this one wait into 32770 steps.
  if (milliseconds == kLongestWait) return push(kLongestOperand);
  while (milliseconds > 0) {
    // One less than the operand that means the longest wait.
    const int part = std::min(milliseconds, kLongestOperand - 1);
    push(part);
    milliseconds -= part;
  }
}

void EncodePaste(const std::string& text, std::vector<uint8_t>& out) {
  const size_t length = std::min<size_t>(text.size(), kLongestOperand);
  out.push_back(kPastePrefix);
  out.push_back(static_cast<uint8_t>(length & 0xFF));
  out.push_back(static_cast<uint8_t>(length >> 8));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

void EncodePointer(const FuzzPointer& pointer, std::vector<uint8_t>& out) {
  const int action = pointer.secondPress                           ? 3
                     : pointer.action == PointerAction::kWheelUp   ? 1
                     : pointer.action == PointerAction::kWheelDown ? 2
                                                                   : 0;
  out.push_back(kPointerPrefix);
  out.push_back(static_cast<uint8_t>(action | (pointer.x >> 8) << 2 | (pointer.y >> 8) << 4));
  out.push_back(static_cast<uint8_t>(pointer.x & 0xFF));
  out.push_back(static_cast<uint8_t>(pointer.y & 0xFF));
}

}  // namespace

std::vector<uint8_t> EncodeKeys(std::span<const ScriptStep> steps,
                                std::span<const FuzzPointer> pointers) {
  std::vector<uint8_t> out;
  size_t inputs = 0;
  size_t nextPointer = 0;
  auto pointersDue = [&] {
    while (nextPointer < pointers.size() && pointers[nextPointer].inputsBefore <= inputs) {
      EncodePointer(pointers[nextPointer++], out);
    }
  };
  for (const ScriptStep& step : steps) {
    if (const Key* key = std::get_if<Key>(&step)) {
      pointersDue();
      EncodeKey(*key, out);
      ++inputs;
    } else if (const auto* paste = std::get_if<ScriptPaste>(&step)) {
      pointersDue();
      EncodePaste(paste->Text(), out);
      ++inputs;
    } else {
      EncodeWait(std::get<ScriptWait>(step).milliseconds, out);
    }
  }
  pointersDue();
  while (nextPointer < pointers.size()) EncodePointer(pointers[nextPointer++], out);
  return out;
}

FuzzInput DecodeInput(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  FuzzInput input;
  input.seed = bytes[0];
  input.steps = DecodeKeys(bytes.subspan(1), &input.pointers);
  return input;
}

std::vector<uint8_t> EncodeInput(uint8_t seed, std::span<const ScriptStep> steps,
                                 std::span<const FuzzPointer> pointers) {
  std::vector<uint8_t> out = {seed};
  const std::vector<uint8_t> keys = EncodeKeys(steps, pointers);
  out.insert(out.end(), keys.begin(), keys.end());
  return out;
}

}  // namespace olt::fuzz
