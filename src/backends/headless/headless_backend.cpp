#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "platform/console/clipboard_text.h"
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
  while (!PastedLeft() && next_ < steps_.size() && !std::holds_alternative<Key>(steps_[next_])) {
    if (const auto* wait = std::get_if<ScriptWait>(&steps_[next_])) {
      due_ += static_cast<uint64_t>(wait->milliseconds);
    } else {
      pasted_ = PasteKeys(std::get<ScriptPaste>(steps_[next_]).Text(), line_);
      pastedNext_ = 0;
    }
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
  if (!KeyAhead()) RanOut();
  const Key key = PastedLeft() ? pasted_[pastedNext_++] : std::get<Key>(steps_[next_++]);
  lastTaken_ = now_;
  settled_ = false;
  return key;
}

bool HeadlessBackend::KeyWaiting() {
  SettleWaits();
  if (now_ < due_) return false;
  if (!KeyAhead()) RanOut();
  return true;
}

void HeadlessBackend::SleepUntilKeyWaiting(int milliseconds) {
  SettleWaits();
  // The clock stops at the first whole step at or past the key's time, as stepping would.
  if (now_ < due_) {
    const auto step = static_cast<uint64_t>(milliseconds);
    now_ += (due_ - now_ + step - 1) / step * step;
  }
  if (!KeyAhead()) RanOut();
}

uint64_t HeadlessBackend::StepsBeforeKey(int milliseconds) {
  SettleWaits();
  if (milliseconds <= 0 || now_ >= due_) return 0;
  const auto step = static_cast<uint64_t>(milliseconds);
  return (due_ - now_ + step - 1) / step;
}

}  // namespace olt
