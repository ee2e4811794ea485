#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "backends/window/clipboard_and_pointer.h"
#include "backends/window/frame_presenter.h"
#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "backends/window/window_options.h"
#include "platform/backend.h"

namespace olt {

// One window, whichever system draws it: keeps the frame the window shows and where the
// picture sits in it, presents only what changed, queues the keys, keeps the full-screen state
// and ends the run on what the window reports. The system's own part is the NativeWindow.
class WindowShell : public Backend, private WindowEvents {
 public:
  WindowShell(std::unique_ptr<NativeWindow> native, const WindowOptions& options);
  ~WindowShell() override;

  bool OpenSurface() override;
  void CloseSurface() override;
  void Present(const Framebuffer& frame) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  // Nothing on the screen changes until a key comes: the window sleeps in its event wait.
  void SleepUntilKeyWaiting(int milliseconds) override;
  uint32_t RandomSeed() override;
  std::string SurfaceError() const override;
  void ShowTexts(const ScreenTexts& texts) override { clipboard_.ShowTexts(texts); }
  void LineEditing(const EditedLine& line) override {
    clipboard_.LineEditing(line);
    line_ = line;
  }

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

  // Whether the next key can be read now: a paste that has come at the head of the queue is
  // turned into its keys first, against the line as it stands then.
  bool NextKeyReady();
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
  // A key, or a paste in its place among the keys: its text once it has come.
  struct Input {
    Key key;
    bool paste = false;
    bool awaited = false;
    std::string text;
  };
  std::deque<Input> input_;
  std::optional<ExitStatus> end_;
  ClipboardAndPointer clipboard_;
  EditedLine line_;
  // When the paste awaited in input_ is given up, if one is.
  std::optional<double> pasteDueMs_;
};

}  // namespace olt
