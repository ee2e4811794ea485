#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "backends/window/frame_presenter.h"
#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "backends/window/pointer_mapping.h"
#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// One window, whichever system draws it: keeps the frame the window shows and where the
// picture sits in it, presents only what changed, queues the inputs (a paste in its place among
// the keys typed after it), keeps the full-screen state and ends the run on what the window
// reports. The system's own part is the NativeWindow.
class WindowShell : public Backend, private WindowEvents {
 public:
  WindowShell(std::unique_ptr<NativeWindow> native, const WindowOptions& options);
  ~WindowShell() override;

  bool OpenSurface() override;
  void CloseSurface() override;
  void Present(const Framebuffer& frame) override;
  Input WaitInput() override;
  bool InputWaiting() override;
  void Sleep(int milliseconds) override;
  // Nothing on the screen changes until an input comes: the window sleeps in its event wait.
  void SleepUntilInputWaiting(int milliseconds) override;
  uint32_t RandomSeed() override;
  std::string SurfaceError() const override;
  void ShowTexts(const ScreenTexts& texts) override;
  void PutOnClipboard(const std::string& utf8) override { native_->SetClipboard(utf8); }
  void ShowPrompt(Prompt prompt) override { prompt_ = prompt; }

  // Where the picture lies in the window now, for mapping a pointer back into the picture.
  const Placement& PicturePlacement() const { return presenter_.PicturePlacement(); }
  bool Fullscreen() const { return fullscreen_; }

 private:
  // WindowEvents
  void TypedKey(Key key) override;
  void FullscreenToggle() override;
  void Exposed(const Rect& area) override;
  void SurfaceChanged() override;
  void End(ExitStatus status) override;
  void Copy() override;
  void PasteAsked(bool primary) override;
  void Paste(std::string utf8) override;
  void Pointer(PointerAction action, int windowX, int windowY) override;

  // Whether the next input can be taken now: not while a paste awaited is at its head.
  bool NextInputReady() const;
  // Serves the window's events, then paints the window whole if it needs it, and ends the run
  // if an event said so.
  void Pump(int timeoutMs);

  std::unique_ptr<NativeWindow> native_;
  WindowOptions options_;
  bool open_ = false;
  bool fullscreen_ = false;
  FramePresenter presenter_;
  // The window asked for the whole picture again (a new size, a new surface).
  bool wholePaintDue_ = false;
  // The inputs in the order they came; a paste holds its place until its text has come.
  struct Queued {
    Input input;
    bool awaited = false;
  };
  std::deque<Queued> input_;
  std::optional<ExitStatus> end_;
  Prompt prompt_ = Prompt::kNone;
  // The screen last shown, which a pointer action is aimed at.
  uint64_t shownTexts_ = 0;
  DoubleClicks doubleClicks_;
  // When the paste awaited in input_ is given up, if one is.
  std::optional<double> pasteDueMs_;
};

}  // namespace olt
