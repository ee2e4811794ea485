#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "backends/window/window_options.h"
#include "platform/input.h"
#include "platform/key.h"
#include "platform/program_exit.h"
#include "platform/rect.h"

namespace olt {

// The window's pixels as the shell paints them: 32 bits a pixel in the surface's own format,
// the sixteen colours and black already in that format.
struct WindowCanvas {
  uint32_t* pixels = nullptr;  // none: there is nothing to paint on now (a hidden window)
  int pitch = 0;               // in pixels, not bytes
  int width = 0;               // the part of the surface that the window shows
  int height = 0;
  std::array<uint32_t, 16> colours{};
  uint32_t black = 0;
  // Changes whenever the pixels no longer hold what was painted (a new or resized surface),
  // so that the shell paints the whole picture again rather than what changed.
  uint64_t generation = 0;
  // The pixels are all zero, which is black, and the window shows only black (its background):
  // a whole paint need only paint and send the rows that are not black. A first picture is
  // mostly black, and fresh memory left untouched costs nothing.
  bool blank = false;
};

// What a window system tells the shell while it serves its events.
class WindowEvents {
 public:
  virtual void TypedKey(Key key) = 0;
  // Alt+Enter, not auto-repeated.
  virtual void FullscreenToggle() = 0;
  // Part of the window lost what it showed (window coordinates): it is sent again.
  virtual void Exposed(const Rect& area) = 0;
  // The window's size changed, or its surface was replaced: painted whole at the next chance.
  virtual void SurfaceChanged() = 0;
  // The run ends once the events served so far are handled: the window was closed (kEnded),
  // the display went away or the window was destroyed under the program (kDisplayLost), or a
  // stop signal came (128 + the signal).
  virtual void End(ExitStatus status) = 0;
  // Ctrl+C or Ctrl+Insert: the shell hands the text to copy to SetClipboard.
  virtual void Copy() = 0;
  // Ctrl+V, Shift+Insert, or (primary) the middle button: the shell asks RequestPaste for the
  // text when a paste can type anything.
  virtual void PasteAsked(bool primary) = 0;
  // The text a RequestPaste asked for (UTF-8); none comes when the system had none to give.
  virtual void Paste(std::string utf8) = 0;
  // A press or a turn of the wheel at window pixel (x, y).
  virtual void Pointer(PointerAction action, int windowX, int windowY) = 0;

 protected:
  ~WindowEvents() = default;
};

// The small part of a window that each system writes itself: a window of its own, its pixels,
// its events. Everything the windows have in common (the last frame, the placement, the
// present, the key queue, full screen, waits) is the shell's.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  // Opens and shows the window: at options.scale times the picture, or the largest scale that
  // fits the desktop when that is 0; never larger than the screen. False, with Error(), when no
  // window can be had.
  virtual bool Open(const WindowOptions& options) = 0;
  virtual void Close() = 0;
  virtual WindowCanvas Pixels() = 0;
  // Shows the painted pixels of area (window coordinates, inside the canvas).
  virtual void Flush(const Rect& area) = 0;
  // Serves the window system's events: waits for one for at most timeoutMs (-1: until one
  // comes; 0: only those already there), then serves all that came.
  virtual void PumpEvents(int timeoutMs, WindowEvents& events) = 0;
  // Fills the screen or gives the window back its place and size. Where the window manager does
  // not carry out full screen, the window does it itself, or stays as it is.
  virtual void SetFullscreen(bool fullscreen) = 0;
  // Whether the window is full screen now, where the window manager may have changed it (its
  // title-bar button, another program); none where only SetFullscreen changes it.
  virtual std::optional<bool> Fullscreen() { return std::nullopt; }
  virtual std::string Error() const = 0;
  // A fine clock of the system's, for the opening picture's seed.
  virtual uint64_t ClockCounter() = 0;
  // Milliseconds of a monotonic clock, for timed waits.
  virtual double NowMs() = 0;
  // Puts the text (UTF-8) on the system's clipboard (on X also the primary selection), to be
  // served while the program runs.
  virtual void SetClipboard(const std::string& utf8) = 0;
  // Asks for the clipboard's text (primary: X's primary selection); reported later as a Paste
  // from PumpEvents, never waited for here. A paste that takes longer than kPasteWaitMs is given
  // up by the shell.
  virtual void RequestPaste(bool primary) = 0;
  // How soon a second press makes a double click, in milliseconds: the system's setting, or
  // 400 where the system names none.
  virtual int DoubleClickMs() { return 400; }
};

// How long the keys typed after a paste are held back for the pasted text to come first.
inline constexpr int kPasteWaitMs = 1000;

}  // namespace olt
