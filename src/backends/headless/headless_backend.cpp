#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "platform/program_exit.h"

namespace olt {

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, uint32_t seed)
    : steps_(std::move(steps)), seed_(seed) {}

void HeadlessBackend::Present(const Framebuffer& frame) {
  ++presentCount_;
  presented_ = &frame;
  presentedVersion_ = frame.version;
}

void HeadlessBackend::CapturePresented() {
  // A frame drawn on since its present no longer shows what was presented: the copy kept
  // stays the one taken before.
  if (keepPresented_ && presented_ != nullptr && presented_->version == presentedVersion_) {
    lastPresented_.pixels = presented_->pixels;
  }
}

const Framebuffer& HeadlessBackend::LastPresented() {
  CapturePresented();
  return lastPresented_;
}

void HeadlessBackend::SettleWaits() {
  if (settled_) return;
  due_ = lastTaken_;
  while (next_ < steps_.size() && std::holds_alternative<ScriptWait>(steps_[next_])) {
    due_ += static_cast<uint64_t>(std::get<ScriptWait>(steps_[next_]).milliseconds);
    ++next_;
  }
  settled_ = true;
}

void HeadlessBackend::RanOut() {
  CapturePresented();
  throw ProgramExit{ExitStatus::kScriptRanOut};
}

Key HeadlessBackend::WaitKey() {
  SettleWaits();
  now_ = std::max(now_, due_);
  if (next_ >= steps_.size()) RanOut();
  const Key key = std::get<Key>(steps_[next_++]);
  lastTaken_ = now_;
  settled_ = false;
  return key;
}

bool HeadlessBackend::KeyWaiting() {
  SettleWaits();
  if (now_ < due_) return false;
  if (next_ >= steps_.size()) RanOut();
  return true;
}

void HeadlessBackend::SleepUntilKeyWaiting(int milliseconds) {
  SettleWaits();
  // The clock stops at the first whole step at or past the key's time, as stepping would.
  if (now_ < due_) {
    const auto step = static_cast<uint64_t>(milliseconds);
    now_ += (due_ - now_ + step - 1) / step * step;
  }
  if (next_ >= steps_.size()) RanOut();
}

uint64_t HeadlessBackend::StepsBeforeKey(int milliseconds) {
  SettleWaits();
  if (milliseconds <= 0 || now_ >= due_) return 0;
  const auto step = static_cast<uint64_t>(milliseconds);
  return (due_ - now_ + step - 1) / step;
}

}  // namespace olt
