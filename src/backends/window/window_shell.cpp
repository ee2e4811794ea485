#include "backends/window/window_shell.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "backends/window/clock_seed.h"
#include "backends/window/pointer_mapping.h"
#include "platform/draw/screen_texts.h"

namespace olt {

WindowShell::WindowShell(std::unique_ptr<NativeWindow> native, const WindowOptions& options)
    : native_(std::move(native)), options_(options) {}

WindowShell::~WindowShell() { CloseSurface(); }

bool WindowShell::OpenSurface() {
  if (!native_->Open(options_)) return false;
  open_ = true;
  fullscreen_ = options_.fullscreen;
  end_.reset();
  return true;
}

void WindowShell::CloseSurface() {
  if (!open_) return;
  open_ = false;
  native_->Close();
  presenter_.Reset();
  input_.clear();
  pasteDueMs_.reset();
}

void WindowShell::Present(const Framebuffer& frame) {
  if (!open_) return;
  const WindowCanvas canvas = native_->Pixels();
  if (wholePaintDue_) presenter_.Forget();
  if (canvas.pixels == nullptr) {
    presenter_.Keep(frame);
    wholePaintDue_ = true;
    return;
  }
  wholePaintDue_ = false;
  const Rect area = presenter_.Present(frame, canvas);
  if (!area.IsEmpty()) native_->Flush(area);
}

void WindowShell::ShowTexts(const ScreenTexts& texts) { shownTexts_ = texts.Revision(); }

void WindowShell::TypedKey(Key key) { input_.push_back({Input::OfKey(key)}); }

void WindowShell::Copy() { input_.push_back({Input::Copy()}); }

// Nothing is asked of the system where a paste can type nothing: outside a number prompt with
// no keys before it that may open one. One paste is awaited at a time.
void WindowShell::PasteAsked(bool primary) {
  if (pasteDueMs_ || (prompt_ != Prompt::kNumber && input_.empty())) return;
  input_.push_back({Input::Paste({}), true});
  pasteDueMs_ = native_->NowMs() + kPasteWaitMs;
  native_->RequestPaste(primary);
}

// A late answer to a paste given up is dropped.
void WindowShell::Paste(std::string utf8) {
  if (!pasteDueMs_) return;
  for (Queued& queued : input_) {
    if (queued.awaited) {
      queued.awaited = false;
      queued.input.text = std::move(utf8);
    }
  }
  pasteDueMs_.reset();
}

void WindowShell::Pointer(PointerAction action, int windowX, int windowY) {
  const auto point = PictureAt(windowX, windowY, PicturePlacement());
  if (!point) return;
  Input input = Input::Pointer(action, point->x, point->y);
  input.aimedAt = shownTexts_;
  if (action == PointerAction::kPress) {
    input.secondPress = doubleClicks_.SecondPress(native_->NowMs(), native_->DoubleClickMs());
  }
  input_.push_back({std::move(input)});
}

bool WindowShell::NextInputReady() const { return !input_.empty() && !input_.front().awaited; }

void WindowShell::FullscreenToggle() {
  if (const auto now = native_->Fullscreen()) fullscreen_ = *now;
  fullscreen_ = !fullscreen_;
  native_->SetFullscreen(fullscreen_);
}

void WindowShell::Exposed(const Rect& area) {
  if (!presenter_.HasFrame()) return;
  const WindowCanvas canvas = native_->Pixels();
  if (wholePaintDue_ || !presenter_.Holds(canvas)) {
    wholePaintDue_ = true;
    return;
  }
  const Rect inside = area.Intersected({0, 0, canvas.width - 1, canvas.height - 1});
  if (!inside.IsEmpty()) native_->Flush(inside);
}

void WindowShell::SurfaceChanged() { wholePaintDue_ = true; }

// The first reason to end counts: a close seen after the display was lost changes nothing.
void WindowShell::End(ExitStatus status) {
  if (!end_) end_ = status;
}

void WindowShell::Pump(int timeoutMs) {
  if (pasteDueMs_) {
    const int left = std::max(0, static_cast<int>(std::ceil(*pasteDueMs_ - native_->NowMs())));
    timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
  }
  native_->PumpEvents(timeoutMs, *this);
  if (end_) throw ProgramExit{*end_};
  // An owner that never answers holds the keys behind its paste no longer than the wait.
  if (pasteDueMs_ && native_->NowMs() >= *pasteDueMs_) {
    std::erase_if(input_, [](const Queued& queued) { return queued.awaited; });
    pasteDueMs_.reset();
  }
  if (wholePaintDue_ && presenter_.HasFrame()) {
    const WindowCanvas canvas = native_->Pixels();
    if (canvas.pixels == nullptr) return;
    wholePaintDue_ = false;
    const Rect area = presenter_.PaintWhole(canvas);
    if (!area.IsEmpty()) native_->Flush(area);
  }
}

Input WindowShell::WaitInput() {
  if (end_) throw ProgramExit{*end_};
  while (!NextInputReady()) Pump(-1);
  Input input = std::move(input_.front().input);
  input_.pop_front();
  return input;
}

bool WindowShell::InputWaiting() {
  if (!NextInputReady()) Pump(0);
  return NextInputReady();
}

// Window events are served while sleeping, so that the picture is restored and a close ends
// the run at once. A timed wait that ran out has served every event already: only a sleep of
// no time looks at them once more (each look costs a system call, under Wine a server call).
void WindowShell::Sleep(int milliseconds) {
  const double end = native_->NowMs() + std::max(0, milliseconds);
  bool waited = false;
  for (double now = native_->NowMs(); now < end; now = native_->NowMs()) {
    Pump(static_cast<int>(std::ceil(end - now)));
    waited = true;
  }
  if (!waited) Pump(0);
}

void WindowShell::SleepUntilInputWaiting(int /*milliseconds*/) {
  while (!NextInputReady()) Pump(-1);
}

uint32_t WindowShell::RandomSeed() { return ClockSeed(native_->ClockCounter()); }

std::string WindowShell::SurfaceError() const { return native_->Error(); }

}  // namespace olt
