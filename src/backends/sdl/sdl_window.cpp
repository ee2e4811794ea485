// The SDL window (module olt-window.so): SDL2 under the window shell, for the displays the X11
// window does not take (Wayland, depths other than 24 and 30 bits). Implements the picture
// through SDL's window surface, characters from SDL's text events and the other keys from its
// key events (Ctrl letters by the key's place), the clipboard through SDL (no PRIMARY; a paste
// of at most 64 KiB), presses and the wheel, and full screen; on X it also sets the window
// manager's hints and does full screen as the X11 window does, through Xlib. Needs SDL2, and
// libX11 with libXext where SDL runs on X.

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backends/sdl/compose_table.h"
#include "backends/sdl/no_display.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_window_icon.h"
#include "backends/sdl/sdl_x11_helpers.h"
#include "backends/sdl/stop_signals.h"
#include "backends/sdl/wayland_display.h"
#include "backends/sdl/window_backend.h"
#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "backends/window/window_shell.h"
#include "backends/xlib/fullscreen.h"
#include "backends/xlib/x_selections.h"
#include "platform/draw/palette.h"
#include "platform/input.h"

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

std::array<uint32_t, 16> ColoursIn(const SDL_PixelFormat* format) {
  std::array<uint32_t, 16> colours{};
  for (uint8_t i = 0; i < colours.size(); ++i) {
    const Rgb rgb = RgbOf(i);
    colours[i] = SDL_MapRGB(format, rgb.red, rgb.green, rgb.blue);
  }
  return colours;
}

// The SDL2 window: Wayland, KMS, and the X screens that the X11 window does not paint.
class SdlWindow : public NativeWindow {
 public:
  ~SdlWindow() override { Close(); }

  bool Open(const WindowOptions& options) override;
  void Close() override;
  WindowCanvas Pixels() override;
  void Flush(const Rect& area) override;
  void PumpEvents(int timeoutMs, WindowEvents& events) override;
  void SetFullscreen(bool fullscreen) override;
  std::optional<bool> Fullscreen() override {
    if (xFullscreen_) return xFullscreen_->Current();
    if (window_ == nullptr) return std::nullopt;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }
  std::string Error() const override { return error_; }
  uint64_t ClockCounter() override { return SDL_GetPerformanceCounter(); }
  double NowMs() override { return static_cast<double>(SDL_GetTicks64()); }
  void SetClipboard(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
  void RequestPaste(bool primary) override;

 private:
  bool OpenWindow(const WindowOptions& options);
  // False, with the reason, when SDL can make no surface for the window.
  bool CheckSurface();
  int StartScale(const WindowOptions& options) const;
  void FitToDesktop();
  void Handle(const SDL_Event& event, WindowEvents& events);
  void HandleKeyDown(const SDL_Keysym& keysym, bool repeat, WindowEvents& events);
  // Hands a paste asked for to the shell once the event that asked for it is served.
  void HandOverPaste(WindowEvents& events);
  // Undoes a half-opened surface, before any event wait has run.
  void TearDown();

  std::string error_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  // Where the window surface is not 32 bits a pixel (15- and 16-bit screens), the picture is
  // painted into this one and converted into the window's as it is sent.
  SDL_Surface* shadow_ = nullptr;
  // The surface the canvas last came from, to tell a new one.
  SDL_Surface* lastTarget_ = nullptr;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  uint64_t generation_ = 0;
  std::unique_ptr<XFullscreen> xFullscreen_;
  std::unique_ptr<XSelections> xSelections_;
  WaylandDisplay wayland_;
  SdlKeyTranslator translator_;
  std::optional<std::string> pasted_;
};

bool SdlWindow::Open(const WindowOptions& options) {
  StopSignals::Watch();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A calculator need not keep the screen awake: SDL would otherwise ask the screen saver, over
  // D-Bus and the X server, not to start while the window is open.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
  if (std::getenv("DISPLAY") != nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    if (NamesLaterXScreen())
      SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_DEFAULT);
    EndWhenDisplayLost();
  }
  if (!OpenWindow(options)) return false;
  // SDL makes no window surface for some X screens (depths 8 and 30); through its renderer
  // it can still draw on those of 30 bits.
  if (SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_UNKNOWN) {
    TearDown();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    if (!OpenWindow(options)) {
      // What stands in the way is the screen's depth, not the display that just opened.
      error_ = CannotDraw("SDL has no pixel format for a window on it");
      return false;
    }
    if (!CheckSurface()) return false;
  }
  StopSignals::SetServing(true);
  return true;
}

bool SdlWindow::CheckSurface() {
  if (SDL_GetWindowSurface(window_) != nullptr) return true;
  error_ = CannotDraw(SDL_GetError());
  TearDown();
  return false;
}

// Whether SDL is to open its window on X: it takes X first where an X display is named.
bool OpensOnX() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return display != nullptr && *display != '\0' &&
         (driver == nullptr || *driver == '\0' || SDL_strcasecmp(driver, "x11") == 0);
}

// Whether SDL is to open its window on the Wayland display the environment names.
bool OpensOnWayland() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return !OpensOnX() && display != nullptr && *display != '\0' &&
         (driver == nullptr || *driver == '\0' || SDL_strcasecmp(driver, "wayland") == 0);
}

bool SdlWindow::OpenWindow(const WindowOptions& options) {
  // Only X's input method takes an empty table; Wayland's keyboard library reports it as
  // unreadable, and reads the table itself only when a key asks for it.
  std::optional<OpeningComposeTable> composeTable;
  if (OpensOnX()) composeTable.emplace();
  // Without a session bus, D-Bus would search PATH for dbus-launch and start a bus of its own,
  // on which no input method or screen saver that SDL looks for is found. An address of an
  // unknown kind makes the connection fail at once.
  const OpeningDefault noBusLaunch("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  if (OpensOnWayland()) {
    if (const auto reason = WaylandWithoutSeat()) {
      error_ = "no window can be opened: " + *reason;
      return false;
    }
  }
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
  const bool onX11 = SDL_strcmp(driver, "x11") == 0;
  // On X the window is drawn in software: a window surface maps faster and far leaner than a
  // GPU texture for a picture this small. The environment may still ask otherwise. Wayland and
  // KMS have no window surface of their own: there SDL's texture is the only way to draw, and
  // turning it off leaves the window without a single frame.
  if (onX11) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

  // A screen smaller than the picture gets a window as big as the screen, which shows the
  // picture's middle.
  const int scale = StartScale(options);
  int width = Framebuffer::kWidth * scale, height = Framebuffer::kHeight * scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  // On X the window goes full screen as the X11 window does (see SetFullscreen).
  if (options.fullscreen && !onX11) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // On X the window manager is asked for its frame before the window maps, where the picture
  // leaves the work area less room than any frame takes.
  constexpr int kRoomForAnyFrame = 64;
  const bool askFrame =
      onX11 && options.scale == 0 && !options.fullscreen &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      (usable.w - width < kRoomForAnyFrame || usable.h - height < kRoomForAnyFrame);
  if (askFrame) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow("OLT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_ == nullptr) {
    error_ = NoDisplay(std::string("the window cannot be created: ") + SDL_GetError());
    TearDown();
    return false;
  }
  EndWhenWindowDestroyed(window_);
  wayland_.Watch(window_);
  SetSdlWindowIcon(window_);
  // After the icon: it replaces SDL's single 64-pixel one with every size.
  SetWindowManagerHints(window_);
  if (askFrame) {
    if (const auto frame = X11FrameExtents(window_)) {
      const int fitting = LargestScale(usable.w - frame->left - frame->right,
                                       usable.h - frame->top - frame->bottom);
      if (fitting < scale) {
        width = std::min(Framebuffer::kWidth * fitting, usable.w);
        height = std::min(Framebuffer::kHeight * fitting, usable.h);
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      }
    }
    SDL_ShowWindow(window_);
  }
  TakeFocusWhereUnmanaged(window_);
  xFullscreen_ = X11Fullscreen(window_);
  xSelections_ = X11Selections(window_);
  SDL_SetWindowMinimumSize(window_, std::min(width, Framebuffer::kWidth),
                           std::min(height, Framebuffer::kHeight));
  if (options.scale == 0) FitToDesktop();
  if (options.fullscreen && xFullscreen_) xFullscreen_->Set(true);

  SDL_StartTextInput();
  // Key releases mean nothing here: not queued, they never end a wait as an event of their own.
  SDL_EventState(SDL_KEYUP, SDL_IGNORE);
  return true;
}

// At the end of a run the window is only hidden; the X server takes it down with the process.
// Destroying it would race SDL's own wake-up of its event wait, sent to the window over SDL's
// second X connection: when the window is gone first, closing that connection reports
// BadWindow and Xlib ends the program with status 1 in place of the run's own status.
// The shadow surface is plain memory, tied to no X resource, so it is freed here.
void SdlWindow::Close() {
  StopSignals::SetServing(false);
  if (window_ != nullptr) SDL_HideWindow(window_);
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  lastTarget_ = nullptr;
}

void SdlWindow::TearDown() {
  StopSignals::SetServing(false);
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  lastTarget_ = nullptr;
  xFullscreen_.reset();
  xSelections_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp_ = false;
}

int SdlWindow::StartScale(const WindowOptions& options) const {
  if (options.scale > 0) return options.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) return LargestScale(usable.w, usable.h);
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return LargestScale(mode.w, mode.h);
  return 1;
}

// The usable area leaves out panels but not the window's own frame; once the window manager
// has told the frame's size, a scale whose framed window would not fit is stepped down.
void SdlWindow::FitToDesktop() {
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

WindowCanvas SdlWindow::Pixels() {
  WindowCanvas canvas;
  if (window_ == nullptr) return canvas;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return canvas;
  if (target != lastTarget_ || target->w != lastWidth_ || target->h != lastHeight_) {
    ++generation_;
    lastTarget_ = target;
    lastWidth_ = target->w;
    lastHeight_ = target->h;
    if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    if (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) {
      shadow_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_RGB888);
      if (shadow_ == nullptr) return canvas;
    }
  }
  SDL_Surface* painted = shadow_ != nullptr ? shadow_ : target;
  canvas.pixels = static_cast<uint32_t*>(painted->pixels);
  canvas.pitch = painted->pitch / 4;
  canvas.width = painted->w;
  canvas.height = painted->h;
  canvas.colours = ColoursIn(painted->format);
  canvas.black = canvas.colours[0];
  canvas.generation = generation_;
  return canvas;
}

void SdlWindow::Flush(const Rect& area) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr || area.IsEmpty()) return;
  SDL_Rect rect{area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1};
  if (shadow_ != nullptr) {
    // Converts into the window's format; the blit clips its rectangle, so it is copied.
    SDL_Rect to = rect;
    SDL_BlitSurface(shadow_, &rect, target, &to);
  }
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void SdlWindow::Handle(const SDL_Event& event, WindowEvents& events) {
  int width = 0, height = 0;
  switch (event.type) {
    // Also how a stop signal ends the run, and how SDL tells that the compositor went away.
    case SDL_QUIT: {
      const int signal = StopSignals::Pending();
      if (signal == 0 && wayland_.Lost()) {
        error_ = wayland_.LostText();
        events.End(ExitStatus::kDisplayLost);
        break;
      }
      events.End(signal != 0 ? SignalStatus(signal) : ExitStatus::kEnded);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: events.End(ExitStatus::kEnded); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          SDL_GetWindowSize(window_, &width, &height);
          events.Exposed({0, 0, width - 1, height - 1});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.SurfaceChanged(); break;
        // Hidden: by the window manager, or because another program destroyed the window.
        case SDL_WINDOWEVENT_HIDDEN:
          if (WindowGone(window_)) {
            window_ = nullptr;
            error_ = "the window was destroyed by another program";
            events.End(ExitStatus::kDisplayLost);
          }
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: HandleKeyDown(event.key.keysym, event.key.repeat != 0, events); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        events.Pointer(PointerAction::kPress, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEWHEEL: {
      const int turn =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (turn == 0) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      events.Pointer(turn > 0 ? PointerAction::kWheelUp : PointerAction::kWheelDown, x, y);
      break;
    }
    case SDL_SYSWMEVENT: {
      const XEvent& x = event.syswm.msg->msg.x11.event;
      if (xSelections_ && x.type == SelectionNotify) {
        if (auto text = xSelections_->Answer(x.xselection)) pasted_ = std::move(*text);
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (const Key& key : translator_.Text(event.text.text)) events.TypedKey(key);
      break;
    default: break;
  }
}

void SdlWindow::HandleKeyDown(const SDL_Keysym& keysym, bool repeat, WindowEvents& events) {
  if (IsFullscreenToggle(keysym)) {
    if (!repeat) events.FullscreenToggle();
    return;
  }
  switch (ClipboardActionOf(keysym)) {
    case ClipboardAction::kCopy: events.Copy(); return;
    case ClipboardAction::kPaste: events.PasteAsked(false); return;
    case ClipboardAction::kNone: break;
  }
  if (const auto key = translator_.KeyDown(keysym)) events.TypedKey(*key);
}

// On X the owner is asked as the X11 window asks it, and its answer comes as an event.
// Elsewhere SDL reads the clipboard at once; what it gives is handed over after the key that
// asked. Text past kLargestPaste is refused as the X11 window refuses it.
void SdlWindow::RequestPaste(bool primary) {
  if (xSelections_) {
    xSelections_->Ask(primary, CurrentTime, kPasteWaitMs);
    return;
  }
  char* text = SDL_GetClipboardText();
  if (text == nullptr) {
    pasted_ = std::string();
    return;
  }
  const size_t length = SDL_strlen(text);
  pasted_ = length <= kLargestPaste ? std::string(text, length) : std::string();
  SDL_free(text);
}

void SdlWindow::HandOverPaste(WindowEvents& events) {
  if (!pasted_) return;
  std::string text = std::move(*pasted_);
  pasted_.reset();
  events.Paste(std::move(text));
}

void SdlWindow::PumpEvents(int timeoutMs, WindowEvents& events) {
  SDL_Event event;
  if (timeoutMs < 0) {
    // SDL's wait fails only when its event queue does; no key can come any more.
    if (SDL_WaitEvent(&event) == 0) {
      error_ = std::string("the window stopped taking events: ") + SDL_GetError();
      events.End(ExitStatus::kNoDisplay);
      return;
    }
    Handle(event, events);
    HandOverPaste(events);
  } else if (timeoutMs > 0) {
    if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) return;
    Handle(event, events);
    HandOverPaste(events);
  } else {
    SDL_PumpEvents();
  }
  // The wait read the window system already: what it found is taken from SDL's queue without
  // reading again for every event (a poll and a flush each); later ones wait for the next look.
  while (window_ != nullptr &&
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Handle(event, events);
    HandOverPaste(events);
  }
}

// On X, full screen goes as the X11 window's does, through the manager where it carries it out
// and by the window itself where not: SDL's own way leaves the window as it was where no manager
// acts, while taking it for as big as the screen.
void SdlWindow::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr) return;
  if (xFullscreen_) {
    xFullscreen_->Set(fullscreen);
  } else {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowShell>(std::make_unique<SdlWindow>(), options);
}

}  // namespace olt
