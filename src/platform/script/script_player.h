#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/script/key_script.h"

namespace olt {

// Plays a key script against a virtual clock, for a headless run and a page's address alike.
// The clock moves only by Sleep and by taking an input; an input after {Wait:MS} comes MS
// milliseconds after the input before it was taken. A paste step comes as a paste, which the
// console types into the line as it stands when it takes it.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

  uint64_t Now() const { return now_; }
  void Sleep(int milliseconds) { now_ += static_cast<uint64_t>(std::max(milliseconds, 0)); }

  // Whether a key or a paste is still to come, once the waits before it are taken.
  bool InputAhead() {
    Settle();
    return next_ < steps_.size();
  }
  // Whether the next input is due: it is ahead and its time has come.
  bool InputDue() { return InputAhead() && now_ >= due_; }
  // The next input when it is due and a key (not a paste); none otherwise.
  std::optional<Key> KeyDue();
  // Whether the script is over: nothing ahead, and its last wait has passed.
  bool Over() { return !InputAhead() && now_ >= due_; }
  // The next input, the clock moved on to its time; only while InputAhead().
  Input Take();
  // Lets the clock run on to the time the next input (or the end of the last wait) is due, in
  // whole steps of milliseconds, as stepping would stop at the first step at or past it.
  void SleepUntilDue(int milliseconds);
  // How many whole steps of milliseconds pass before that time.
  uint64_t StepsBeforeDue(int milliseconds);

 private:
  // Takes the waits in front of the next input, fixing the time it is due.
  void Settle();

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  uint64_t now_ = 0;
  uint64_t lastTaken_ = 0;  // when the previous input was taken
  uint64_t due_ = 0;        // when the next input (or the end of the script) comes
  bool settled_ = false;
};

// Writes down what a program takes as a key script, a step at a time, as a page keeps its link:
// a key and a paste as they came, a pointer action as the keys it gave, so that the script typed
// again makes the same run.
class ScriptRecorder {
 public:
  // after: the step that the script so far ends with, if it has one.
  explicit ScriptRecorder(std::optional<ScriptStep> after = std::nullopt)
      : last_(std::move(after)) {}
  // The text the step adds to the script.
  std::string Add(const ScriptStep& step) {
    std::string text = StepText(last_ ? &*last_ : nullptr, step);
    last_ = step;
    return text;
  }

 private:
  std::optional<ScriptStep> last_;
};

}  // namespace olt
