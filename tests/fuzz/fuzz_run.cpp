#include "fuzz/fuzz_run.h"

#include <utility>

#include "app/run.h"
#include "backends/headless/headless_backend.h"
#include "core/context.h"
#include "fuzz/fuzz_keys.h"
#include "support/text_mismatch.h"

namespace olt::fuzz {

namespace {

// The headless run with the pointer actions a key script cannot hold: each comes once the
// inputs before it are taken, at once, aimed at the screen as it is then.
class FuzzBackend : public HeadlessBackend {
 public:
  explicit FuzzBackend(FuzzInput input)
      : HeadlessBackend(std::move(input.steps), input.seed), pointers_(std::move(input.pointers)) {}

  Input WaitInput() override {
    if (PointerDue()) {
      const FuzzPointer& pointer = pointers_[nextPointer_++];
      Input input = Input::Pointer(pointer.action, pointer.x, pointer.y);
      input.secondPress = pointer.secondPress;
      return input;
    }
    Input input = HeadlessBackend::WaitInput();
    ++taken_;
    return input;
  }
  bool InputWaiting() override { return PointerDue() || HeadlessBackend::InputWaiting(); }
  void SleepUntilInputWaiting(int milliseconds) override {
    if (!PointerDue()) HeadlessBackend::SleepUntilInputWaiting(milliseconds);
  }
  uint64_t StepsBeforeInput(int milliseconds) override {
    return PointerDue() ? 0 : HeadlessBackend::StepsBeforeInput(milliseconds);
  }

 private:
  bool PointerDue() const {
    return nextPointer_ < pointers_.size() && pointers_[nextPointer_].inputsBefore <= taken_;
  }

  std::vector<FuzzPointer> pointers_;
  size_t nextPointer_ = 0;
  size_t taken_ = 0;
};

// Every way a headless run may end: the program ended, the keys ran out, or Ctrl-Break.
bool IsRunStatus(ExitStatus status) {
  return status == ExitStatus::kEnded || status == ExitStatus::kScriptRanOut ||
         status == ExitStatus::kCtrlBreak;
}

}  // namespace

std::string RunOnKeys(std::span<const uint8_t> bytes) {
  FuzzBackend backend(DecodeInput(bytes));
  backend.KeepPresentedFrames();
  Context ctx(backend);
  const ExitStatus status = RunProgram(ctx);
  if (!IsRunStatus(status)) return "the run ended with status " + std::to_string(ToInt(status));
  // What a person would see while the program waits is what it drew.
  if (status == ExitStatus::kScriptRanOut && !(backend.LastPresented() == ctx.graphics.Frame())) {
    return "the frame presented while the program waits is not the one drawn";
  }
  // What the screen says is painted on it as it says.
  const std::string mismatch = testing::TextsMismatch(ctx.graphics.Frame(), ctx.graphics.Texts());
  if (!mismatch.empty()) return "the screen's texts disagree with its picture: " + mismatch;
  // The line editor keeps a typed line within its limit, plus the line end it adds.
  const LineBuffer& line = ctx.console.Pending();
  if (line.text.size() > Console::kMaxLineLength + 2) {
    return "the line buffer holds " + std::to_string(line.text.size()) + " characters";
  }
  if (line.position > line.text.size()) return "the line buffer's read position is past its end";
  return {};
}

}  // namespace olt::fuzz
