#include "backends/window/window_shell.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

void WindowShell::TypedKey(Key key) { input_.push_back({key, false, false, {}}); }

void WindowShell::Copy() { native_->SetClipboard(clipboard_.CopyText()); }

// Nothing is asked of the system where a paste can type nothing: outside a number prompt with
// no keys before it that may open one. One paste is awaited at a time.
void WindowShell::PasteAsked(bool primary) {
  const bool prompt = line_.editing && line_.numberBase != 0;
  if (pasteDueMs_ || (!prompt && input_.empty())) return;
  input_.push_back({Key{}, true, true, {}});
  pasteDueMs_ = native_->NowMs() + kPasteWaitMs;
  native_->RequestPaste(primary);
}

// A late answer to a paste given up is dropped.
void WindowShell::Paste(std::string utf8) {
  if (!pasteDueMs_) return;
  for (Input& input : input_) {
    if (input.awaited) {
      input.awaited = false;
      input.text = std::move(utf8);
    }
  }
  pasteDueMs_.reset();
}

void WindowShell::Pointer(PointerAction action, int windowX, int windowY) {
  const auto keys =
      clipboard_.PointerKeys(action, windowX, windowY, PicturePlacement(), !input_.empty());
  for (const Key& key : keys) TypedKey(key);
}

bool WindowShell::NextKeyReady() {
  while (!input_.empty() && input_.front().paste) {
    if (input_.front().awaited) return false;
    const std::vector<Key> keys = clipboard_.PasteKeys(input_.front().text);
    input_.pop_front();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
      input_.push_front({*key, false, false, {}});
  }
  return !input_.empty();
}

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
  if (pasteDueMs_) {
    const int left = std::max(0, static_cast<int>(std::ceil(*pasteDueMs_ - native_->NowMs())));
    timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
  }
  native_->PumpEvents(timeoutMs, *this);
  if (end_) throw ProgramExit{*end_};
  // An owner that never answers holds the keys behind its paste no longer than the wait.
  if (pasteDueMs_ && native_->NowMs() >= *pasteDueMs_) {
    std::erase_if(input_, [](const Input& input) { return input.awaited; });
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

Key WindowShell::WaitKey() {
  if (end_) throw ProgramExit{*end_};
  while (!NextKeyReady()) Pump(-1);
  const Key key = input_.front().key;
  input_.pop_front();
  return key;
}

bool WindowShell::KeyWaiting() {
  if (!NextKeyReady()) Pump(0);
  return NextKeyReady();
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
  while (!NextKeyReady()) Pump(-1);
}

uint32_t WindowShell::RandomSeed() { return ClockSeed(native_->ClockCounter()); }

std::string WindowShell::SurfaceError() const { return native_->Error(); }

}  // namespace olt
