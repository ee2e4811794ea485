// The headless run (--headless): a key script played against a virtual clock through the script
// player, with no display and no window library; the frames are kept only for a screenshot and
// --text. It has no clipboard and no pointer: a script's {Paste:} step is its only paste.
#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "platform/program_exit.h"

namespace olt {

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, uint32_t seed)
    : player_(std::move(steps)), seed_(seed) {}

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

void HeadlessBackend::RanOut() {
  CapturePresented();
  throw ProgramExit{ExitStatus::kScriptRanOut};
}

Input HeadlessBackend::WaitInput() {
  // A script that ends with a wait ends when the wait is over.
  if (!player_.InputAhead()) {
    player_.SleepUntilDue(1);
    RanOut();
  }
  return player_.Take();
}

bool HeadlessBackend::InputWaiting() {
  if (player_.Over()) RanOut();
  return player_.InputDue();
}

void HeadlessBackend::SleepUntilInputWaiting(int milliseconds) {
  player_.SleepUntilDue(milliseconds);
  if (!player_.InputAhead()) RanOut();
}

uint64_t HeadlessBackend::StepsBeforeInput(int milliseconds) {
  return player_.StepsBeforeDue(milliseconds);
}

}  // namespace olt
