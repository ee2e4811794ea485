/*
 * Plays script steps against a virtual clock: Settle folds waits into a due time, the sleeping
 * calls advance the clock, and Take hands over the step.
 */
#include "platform/script/script_player.h"

#include <algorithm>

namespace olt {

void ScriptPlayer::Settle() {
  if (settled_) return;
  due_ = lastTaken_;
  while (next_ < steps_.size()) {
    const auto* wait = std::get_if<ScriptWait>(&steps_[next_]);
    if (wait == nullptr) break;
    due_ += static_cast<uint64_t>(wait->milliseconds);
    ++next_;
  }
  settled_ = true;
}

std::optional<Key> ScriptPlayer::KeyDue() {
  if (!InputDue()) return std::nullopt;
  if (const auto* key = std::get_if<Key>(&steps_[next_])) return *key;
  return std::nullopt;
}

Input ScriptPlayer::Take() {
  // Needs a key or paste still left after the waits.
  Settle();
  now_ = std::max(now_, due_);
  const ScriptStep& step = steps_[next_++];
  // Later waits count from this moment, not from when the step fell due.
  lastTaken_ = now_;
  settled_ = false;
  if (const auto* key = std::get_if<Key>(&step)) return Input::OfKey(*key);
  return Input::Paste(std::get<ScriptPaste>(step).Text());
}

void ScriptPlayer::SleepUntilDue(int milliseconds) {
  Settle();
  if (now_ >= due_) return;
  const auto step = static_cast<uint64_t>(std::max(milliseconds, 1));
  // Rounds up to whole sleeps: 100 ms remaining in steps of 30 advances the clock by 120.
  now_ += (due_ - now_ + step - 1) / step * step;
}

uint64_t ScriptPlayer::StepsBeforeDue(int milliseconds) {
  Settle();
  if (milliseconds <= 0 || now_ >= due_) return 0;
  const auto step = static_cast<uint64_t>(milliseconds);
  return (due_ - now_ + step - 1) / step;
}

}  // namespace olt
