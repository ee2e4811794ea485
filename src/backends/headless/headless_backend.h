#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/script/key_script.h"

namespace olt {

// Plays a key script against a virtual clock. The clock moves only by Sleep and by waiting for
// a key; a key after {Wait:MS} comes MS milliseconds after the key before it was taken.
// When the script has nothing left and the program asks for a key or polls, the run ends (3).
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptStep> steps, uint32_t seed);

  bool OpenSurface() override { return true; }
  void Present(const Framebuffer& frame) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override { now_ += milliseconds; }
  void SleepUntilKeyWaiting(int milliseconds) override;
  uint64_t StepsBeforeKey(int milliseconds) override;
  uint32_t RandomSeed() override { return seed_; }
  void LineEditing(const EditedLine& line) override { line_ = line; }
  // The line being typed as the console last told it, which a copy or a paste reads.
  const EditedLine& Line() const { return line_; }

  uint64_t Now() const { return now_; }
  int PresentCount() const { return presentCount_; }

  // Keeps the frame last presented, so that a test can check that what a person would see when
  // the program waits is what was drawn (for tests only). It is copied when asked for, and as
  // the script runs out, not at every present: a long wait presents a frame every step.
  void KeepPresentedFrames() { keepPresented_ = true; }
  // The last frame presented while keeping them (while the frame presented lives); an
  // all-black frame before the first.
  const Framebuffer& LastPresented();

 private:
  // Takes the waits in front of the next key, fixing the time the key is due, and turns a
  // paste there into the keys it types into the line as it stands.
  void SettleWaits();
  bool PastedLeft() const { return pastedNext_ < pasted_.size(); }
  bool KeyAhead() const { return PastedLeft() || next_ < steps_.size(); }
  [[noreturn]] void RanOut();
  // The frame presented last, copied while it still holds what was presented.
  void CapturePresented();

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  uint64_t now_ = 0;
  uint64_t lastTaken_ = 0;  // when the previous key was taken
  uint64_t due_ = 0;        // when the next key (or the end of the script) comes
  bool settled_ = false;
  uint32_t seed_;
  int presentCount_ = 0;
  bool keepPresented_ = false;
  const Framebuffer* presented_ = nullptr;
  uint64_t presentedVersion_ = 0;
  Framebuffer lastPresented_;
  EditedLine line_;
  // The keys of the paste taken last, which come before the next step.
  std::vector<Key> pasted_;
  size_t pastedNext_ = 0;
};

}  // namespace olt
