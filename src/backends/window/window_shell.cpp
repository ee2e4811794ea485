#include "backends/window/window_shell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backends/window/clock_seed.h"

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
  keys_.clear();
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

void WindowShell::TypedKey(Key key) { keys_.push_back(key); }

void WindowShell::FullscreenToggle() {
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
  native_->PumpEvents(timeoutMs, *this);
  if (end_) throw ProgramExit{*end_};
  if (wholePaintDue_ && presenter_.HasFrame()) {
    const WindowCanvas canvas = native_->Pixels();
    if (canvas.pixels == nullptr) return;
    wholePaintDue_ = false;
    const Rect area = presenter_.PaintWhole(canvas);
    if (!area.IsEmpty()) native_->Flush(area);
  }
}

Key WindowShell::WaitKey() {
  if (end_) throw ProgramExit{*end_};
  while (keys_.empty()) Pump(-1);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool WindowShell::KeyWaiting() {
  if (keys_.empty()) Pump(0);
  return !keys_.empty();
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

void WindowShell::SleepUntilKeyWaiting(int /*milliseconds*/) {
  while (keys_.empty()) Pump(-1);
}

uint32_t WindowShell::RandomSeed() { return ClockSeed(native_->ClockCounter()); }

std::string WindowShell::SurfaceError() const { return native_->Error(); }

}  // namespace olt
