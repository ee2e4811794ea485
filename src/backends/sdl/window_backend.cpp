#include "backends/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>

#include "backends/sdl/compose_table.h"
#include "backends/sdl/no_display.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/stop_signals.h"
#include "backends/sdl/x11_window.h"
#include "backends/window/clock_seed.h"
#include "backends/window/frame_scaling.h"
#include "platform/draw/palette.h"
#include "platform/program_exit.h"

namespace olt {

namespace {

// The displays the environment names, for the line that says none could be opened.
std::string NamedDisplays() {
  std::string names;
  if (const char* x = std::getenv("DISPLAY")) names = "X display '" + std::string(x) + "'";
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) {
    names += (names.empty() ? "" : " or ") + ("Wayland display '" + std::string(wayland) + "'");
  }
  return names;
}

std::string NoDisplay(const std::string& reason) {
  const std::string names = NamedDisplays();
  if (names.empty()) {
    return "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  return "no display could be opened on " + names + ": " + reason;
}

// Gives an unset environment variable a value while the window opens, and unsets it again
// afterwards, so that the environment is left as it was.
class OpeningDefault {
 public:
  OpeningDefault(const char* name, const char* value) : name_(name) {
    if (std::getenv(name) == nullptr) set_ = setenv(name, value, 0) == 0;
  }
  ~OpeningDefault() {
    if (set_) unsetenv(name_);
  }
  OpeningDefault(const OpeningDefault&) = delete;
  OpeningDefault& operator=(const OpeningDefault&) = delete;

 private:
  const char* name_;
  bool set_ = false;
};

std::string CannotDraw(const std::string& reason) {
  return "the window on " + NamedDisplays() + " cannot be drawn: " + reason +
         " (a screen of a colour depth that SDL cannot draw on)";
}

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(const WindowOptions& options) : options_(options) {}
  ~WindowBackend() override { CloseSurface(); }

  bool OpenSurface() override;
  void CloseSurface() override;
  void Present(const Framebuffer& frame) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  uint32_t RandomSeed() override;
  std::string SurfaceError() const override { return error_; }

 private:
  bool OpenWindow();
  // False, with the reason, when SDL can make no surface for the window.
  bool CheckSurface();
  int StartScale() const;
  void FitToDesktop();
  void Handle(const SDL_Event& event);
  void ToggleFullscreen();
  // Stops watching the X server's word on the window's size once SDL agrees with it.
  void SettleSize();
  void Redraw();
  // True while the window surface still holds the last picture painted whole into it, so
  // that the window needs only to be sent it again.
  bool SurfaceHoldsPicture();
  bool PaintChanges(const Framebuffer& frame);
  void PaintFallback(SDL_Surface* target, const Placement& placement);
  // Undoes a half-opened surface, before any event wait has run.
  void TearDown();

  WindowOptions options_;
  std::string error_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* indexed_ = nullptr;  // for window surfaces that are not 32 bits a pixel
  Framebuffer lastFrame_;           // what the window shows
  bool haveFrame_ = false;
  // The surface that the last whole painting went to, with its palette in its pixel format:
  // while it stands, a present repaints only what changed.
  SDL_Surface* paintedSurface_ = nullptr;
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
  // The part of the surface that the window shows, and the picture's place in it: all of it,
  // but where SDL's surface is bigger than the window (a full screen no window manager did).
  WindowSize shown_;
  Placement placement_;
  // After a full-screen toggle, until SDL and the X server agree on the window's size again:
  // the size the server last told. The server's own events are watched meanwhile only, as
  // SDL's passing them on costs time with every key.
  std::optional<WindowSize> serverSize_;
  std::optional<WindowSize> sizeBeforeFullscreen_;
  std::array<uint32_t, 16> colours_{};
  std::deque<Key> keys_;
  SdlKeyTranslator translator_;
};

bool WindowBackend::OpenSurface() {
  StopSignals::Watch();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window is drawn in software: a window surface maps faster and far leaner than a
  // GPU texture for a picture this small. The environment may still ask otherwise.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // On an X desktop SDL would go on to Wayland when X fails, and the Wayland library would
  // complain on stderr that it finds no session of its own.
  if (std::getenv("DISPLAY") != nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
  }
  if (!OpenWindow()) return false;
  // SDL makes no window surface for some X screens (depths 8 and 30); through its renderer
  // it can still draw on those of 30 bits.
  if (SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_UNKNOWN) {
    TearDown();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    if (!OpenWindow()) {
      // What stands in the way is the screen's depth, not the display that just opened.
      error_ = CannotDraw("SDL has no pixel format for a window on it");
      return false;
    }
    if (!CheckSurface()) return false;
  }
  StopSignals::SetServing(true);
  return true;
}

bool WindowBackend::CheckSurface() {
  if (SDL_GetWindowSurface(window_) != nullptr) return true;
  error_ = CannotDraw(SDL_GetError());
  TearDown();
  return false;
}

bool WindowBackend::OpenWindow() {
  const OpeningComposeTable composeTable;
  // Without a session bus, D-Bus would search PATH for dbus-launch and start a bus of its own,
  // on which no input method or screen saver that SDL looks for is found. An address of an
  // unknown kind makes the connection fail at once.
  const OpeningDefault noBusLaunch("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = NoDisplay(SDL_GetError());
    return false;
  }
  videoUp_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || IsStandInDriver(driver, std::getenv("SDL_VIDEODRIVER"))) {
    error_ = NoDisplay("SDL found only its stand-in video driver '" +
                       std::string(driver == nullptr ? "" : driver) + "'");
    TearDown();
    return false;
  }

  const int scale = StartScale();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("OLT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Framebuffer::kWidth * scale, Framebuffer::kHeight * scale, flags);
  if (window_ == nullptr) {
    error_ = NoDisplay(std::string("the window cannot be created: ") + SDL_GetError());
    TearDown();
    return false;
  }
  EndWhenDisplayLost(window_);
  SDL_SetWindowMinimumSize(window_, Framebuffer::kWidth, Framebuffer::kHeight);
  if (options_.scale == 0) FitToDesktop();

  SDL_StartTextInput();
  return true;
}

// At the end of a run the window is only hidden; the X server takes it down with the process.
// Destroying it would race SDL's own wake-up of its event wait, sent to the window over SDL's
// second X connection: when the window is gone first, closing that connection reports
// BadWindow and Xlib ends the program with status 1 in place of the run's own status.
// The indexed surface is plain memory, tied to no X resource, so it is freed here.
void WindowBackend::CloseSurface() {
  StopSignals::SetServing(false);
  if (window_ != nullptr) SDL_HideWindow(window_);
  if (indexed_ != nullptr) SDL_FreeSurface(indexed_);
  indexed_ = nullptr;
  haveFrame_ = false;
  paintedSurface_ = nullptr;
  keys_.clear();
}

void WindowBackend::TearDown() {
  StopSignals::SetServing(false);
  if (indexed_ != nullptr) SDL_FreeSurface(indexed_);
  indexed_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp_ = false;
  haveFrame_ = false;
  paintedSurface_ = nullptr;
  keys_.clear();
}

int WindowBackend::StartScale() const {
  if (options_.scale > 0) return options_.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) return LargestScale(usable.w, usable.h);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return LargestScale(mode.w, mode.h);
  return 1;
}

// The usable area leaves out panels but not the window's own frame; once the window manager
// has told the frame's size, a scale whose framed window would not fit is stepped down.
void WindowBackend::FitToDesktop() {
  SDL_Rect usable;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  const int scale = LargestScale(usable.w - left - right, usable.h - top - bottom);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (scale * Framebuffer::kWidth < width) {
    SDL_SetWindowSize(window_, Framebuffer::kWidth * scale, Framebuffer::kHeight * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void WindowBackend::Present(const Framebuffer& frame) {
  if (haveFrame_ && PaintChanges(frame)) return;
  lastFrame_ = frame;
  haveFrame_ = true;
  Redraw();
}

// Repaints and sends only the rectangle that changed since the last present: a menu move or
// the opening picture's next pixels are a sliver of the window. False when the whole window
// has to be painted (a new or resized surface, or one of another depth).
bool WindowBackend::PaintChanges(const Framebuffer& frame) {
  if (!SurfaceHoldsPicture()) return false;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  const Rect changed = ChangedRegion(lastFrame_, frame);
  if (changed.IsEmpty()) return true;
  const Rect covered = WindowRegion(changed, placement_, shown_.width, shown_.height);
  if (covered.IsEmpty()) {
    CopyRegion(frame, changed, lastFrame_);
    return true;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  PaintChangedPixels(lastFrame_, frame, colours_, placement_, changed,
                     static_cast<uint32_t*>(target->pixels), target->pitch / 4, shown_.width,
                     shown_.height);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  CopyRegion(frame, changed, lastFrame_);
  const SDL_Rect rect{covered.left, covered.top, covered.right - covered.left + 1,
                      covered.bottom - covered.top + 1};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  return true;
}

bool WindowBackend::SurfaceHoldsPicture() {
  if (window_ == nullptr || paintedSurface_ == nullptr) return false;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  return target == paintedSurface_ && target->w == paintedWidth_ && target->h == paintedHeight_;
}

void WindowBackend::Redraw() {
  if (window_ == nullptr || !haveFrame_) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  shown_ = {target->w, target->h};
  if (serverSize_) {
    shown_ = {std::min(shown_.width, serverSize_->width),
              std::min(shown_.height, serverSize_->height)};
  }
  const Placement placement = FitPicture(shown_.width, shown_.height);
  placement_ = placement;
  paintedSurface_ = nullptr;
  if (target->format->BytesPerPixel != 4) {
    PaintFallback(target, placement);
  } else {
    for (uint8_t i = 0; i < colours_.size(); ++i) {
      const Rgb rgb = RgbOf(i);
      colours_[i] = SDL_MapRGB(target->format, rgb.red, rgb.green, rgb.blue);
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    PaintScaled(lastFrame_, colours_, SDL_MapRGB(target->format, 0, 0, 0), placement,
                static_cast<uint32_t*>(target->pixels), target->pitch / 4, shown_.width,
                shown_.height);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    paintedSurface_ = target;
    paintedWidth_ = target->w;
    paintedHeight_ = target->h;
  }
  SDL_UpdateWindowSurface(window_);
}

// Window surfaces of other depths go through SDL's own converting, scaling blit, from an
// indexed copy of the frame made only when such a surface turns up.
void WindowBackend::PaintFallback(SDL_Surface* target, const Placement& placement) {
  if (indexed_ == nullptr) {
    indexed_ = SDL_CreateRGBSurfaceWithFormat(0, Framebuffer::kWidth, Framebuffer::kHeight, 8,
                                              SDL_PIXELFORMAT_INDEX8);
    if (indexed_ == nullptr) return;
    SDL_Color colours[16];
    for (uint8_t i = 0; i < 16; ++i) {
      const Rgb rgb = RgbOf(i);
      colours[i] = {rgb.red, rgb.green, rgb.blue, 255};
    }
    SDL_SetPaletteColors(indexed_->format->palette, colours, 0, 16);
  }
  if (SDL_MUSTLOCK(indexed_) && SDL_LockSurface(indexed_) != 0) return;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    std::copy_n(&lastFrame_.pixels[y * Framebuffer::kWidth], Framebuffer::kWidth,
                static_cast<Uint8*>(indexed_->pixels) + y * indexed_->pitch);
  }
  if (SDL_MUSTLOCK(indexed_)) SDL_UnlockSurface(indexed_);
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  SDL_Rect where{placement.x, placement.y, Framebuffer::kWidth * placement.scale,
                 Framebuffer::kHeight * placement.scale};
  SDL_BlitScaled(indexed_, nullptr, target, &where);
}

void WindowBackend::Handle(const SDL_Event& event) {
  switch (event.type) {
    // Also how a stop signal ends the run.
    case SDL_QUIT: {
      const int signal = StopSignals::Pending();
      throw ProgramExit{signal != 0 ? SignalStatus(signal) : ExitStatus::kEnded};
    }
    case SDL_SYSWMEVENT:
      if (const auto size = ResizeOf(window_, event)) {
        serverSize_ = size;
        Redraw();
        SettleSize();
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw ProgramExit{ExitStatus::kEnded};
        case SDL_WINDOWEVENT_EXPOSED:
          if (SurfaceHoldsPicture()) {
            SDL_UpdateWindowSurface(window_);
          } else {
            Redraw();
          }
          break;
        // An exposure follows, which puts the picture again.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          if (!SurfaceHoldsPicture()) Redraw();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Redraw(); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      if (IsFullscreenToggle(event.key.keysym)) {
        if (event.key.repeat == 0) ToggleFullscreen();
        break;
      }
      if (const auto key = translator_.KeyDown(event.key.keysym)) keys_.push_back(*key);
      break;
    case SDL_TEXTINPUT:
      for (const Key& key : translator_.Text(event.text.text)) keys_.push_back(key);
      break;
    default: break;
  }
}

// Without a window manager that carries it out, a full-screen request leaves the window as it
// was, while SDL takes it for as big as the screen: the picture is fitted to the size the X
// server tells, and on leaving, SDL is told the window's size again.
void WindowBackend::ToggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  serverSize_ = ServerWindowSize(window_);
  if (!full) {
    sizeBeforeFullscreen_ = serverSize_;
  } else if (serverSize_ && sizeBeforeFullscreen_ &&
             serverSize_->width == sizeBeforeFullscreen_->width &&
             serverSize_->height == sizeBeforeFullscreen_->height) {
    SDL_SetWindowSize(window_, serverSize_->width, serverSize_->height);
  }
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  Redraw();
  SettleSize();
}

void WindowBackend::SettleSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (serverSize_ && (serverSize_->width != width || serverSize_->height != height)) return;
  serverSize_.reset();
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
}

Key WindowBackend::WaitKey() {
  while (keys_.empty()) {
    SDL_Event event;
    // SDL's wait fails only when its event queue does; no key can come any more.
    if (SDL_WaitEvent(&event) == 0) {
      error_ = std::string("the window stopped taking events: ") + SDL_GetError();
      throw ProgramExit{ExitStatus::kNoDisplay};
    }
    Handle(event);
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool WindowBackend::KeyWaiting() {
  SDL_Event event;
  while (keys_.empty() && SDL_PollEvent(&event) != 0) Handle(event);
  return !keys_.empty();
}

// Window events are served while sleeping, so the picture is redrawn and a close ends the run.
void WindowBackend::Sleep(int milliseconds) {
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
  SDL_Event event;
  while (true) {
    const Uint64 now = SDL_GetTicks64();
    if (now >= end) break;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(end - now)) != 0) Handle(event);
  }
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

uint32_t WindowBackend::RandomSeed() { return ClockSeed(SDL_GetPerformanceCounter()); }

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace olt
