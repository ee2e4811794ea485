#include "backends/window/window_shell.h"

#include <algorithm>
#include <cmath>

#include "backends/window/clock_seed.h"

namespace olt {

WindowShell::WindowShell(std::unique_ptr<NativeWindow> native, const WindowOptions& options)
    : native_(std::move(native)), options_(options), shown_(std::make_unique<Framebuffer>()) {}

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
  haveFrame_ = false;
  paintedGeneration_.reset();
  keys_.clear();
}

void WindowShell::PaintWhole(const WindowCanvas& canvas) {
  placement_ = FitPicture(canvas.width, canvas.height);
  PaintScaled(*shown_, canvas.colours, canvas.black, placement_, canvas.pixels, canvas.pitch,
              canvas.width, canvas.height);
  paintedGeneration_ = canvas.generation;
  wholePaintDue_ = false;
  native_->Flush({0, 0, canvas.width - 1, canvas.height - 1});
}

// A menu move or the opening picture's next pixels are a sliver of the window: only the pixels
// that changed since the last present are painted, and only the rectangle around them is sent.
void WindowShell::Present(const Framebuffer& frame) {
  if (!open_) return;
  const WindowCanvas canvas = native_->Pixels();
  const bool holdsPicture = haveFrame_ && canvas.pixels != nullptr && !wholePaintDue_ &&
                            paintedGeneration_ == canvas.generation;
  if (!holdsPicture) {
    *shown_ = frame;
    haveFrame_ = true;
    if (canvas.pixels == nullptr) {
      wholePaintDue_ = true;
    } else {
      PaintWhole(canvas);
    }
    return;
  }
  const Rect changed = ChangedRegion(*shown_, frame);
  if (changed.IsEmpty()) return;
  PaintChangedPixels(*shown_, frame, canvas.colours, placement_, changed, canvas.pixels,
                     canvas.pitch, canvas.width, canvas.height);
  CopyRegion(frame, changed, *shown_);
  const Rect covered = WindowRegion(changed, placement_, canvas.width, canvas.height);
  if (!covered.IsEmpty()) native_->Flush(covered);
}

void WindowShell::TypedKey(Key key) { keys_.push_back(key); }

void WindowShell::FullscreenToggle() {
  fullscreen_ = !fullscreen_;
  native_->SetFullscreen(fullscreen_);
}

void WindowShell::Exposed(const Rect& area) {
  if (!haveFrame_) return;
  const WindowCanvas canvas = native_->Pixels();
  if (canvas.pixels == nullptr || wholePaintDue_ || paintedGeneration_ != canvas.generation) {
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
  if (wholePaintDue_ && haveFrame_) {
    const WindowCanvas canvas = native_->Pixels();
    if (canvas.pixels != nullptr) PaintWhole(canvas);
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
// the run at once.
void WindowShell::Sleep(int milliseconds) {
  const double end = native_->NowMs() + std::max(0, milliseconds);
  for (double now = native_->NowMs(); now < end; now = native_->NowMs()) {
    Pump(static_cast<int>(std::ceil(end - now)));
  }
  Pump(0);
}

void WindowShell::SleepUntilKeyWaiting(int /*milliseconds*/) {
  while (keys_.empty()) Pump(-1);
}

uint32_t WindowShell::RandomSeed() { return ClockSeed(native_->ClockCounter()); }

std::string WindowShell::SurfaceError() const { return native_->Error(); }

}  // namespace olt
