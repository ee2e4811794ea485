#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/script/key_script.h"
#include "platform/script/script_player.h"

namespace olt {

// Runs the program from a key script, with no display: the script player's virtual clock and
// inputs, the frames only kept for a screenshot or a test. When the script has nothing left and
// the program asks for an input or polls, the run ends (3). Needs nothing but the platform.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptStep> steps, uint32_t seed);

  bool OpenSurface() override { return true; }
  void Present(const Framebuffer& frame) override;
  Input WaitInput() override;
  bool InputWaiting() override;
  void Sleep(int milliseconds) override { player_.Sleep(milliseconds); }
  void SleepUntilInputWaiting(int milliseconds) override;
  uint64_t StepsBeforeInput(int milliseconds) override;
  std::optional<Key> ScriptKeyDue() override { return player_.KeyDue(); }
  uint32_t RandomSeed() override { return seed_; }

  uint64_t Now() const { return player_.Now(); }
  int PresentCount() const { return presentCount_; }

  // Keeps the frame last presented, so that a test can check that what a person would see when
  // the program waits is what was drawn (for tests only). It is copied when asked for, and as
  // the script runs out, not at every present: a long wait presents a frame every step.
  void KeepPresentedFrames() { keepPresented_ = true; }
  // The last frame presented while keeping them (while the frame presented lives); an
  // all-black frame before the first.
  const Framebuffer& LastPresented();

 private:
  [[noreturn]] void RanOut();
  // The frame presented last, copied while it still holds what was presented.
  void CapturePresented();

  ScriptPlayer player_;
  uint32_t seed_;
  int presentCount_ = 0;
  bool keepPresented_ = false;
  const Framebuffer* presented_ = nullptr;
  uint64_t presentedVersion_ = 0;
  Framebuffer lastPresented_;
};

}  // namespace olt
