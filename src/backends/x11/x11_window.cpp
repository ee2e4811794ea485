// The X11 window (module olt-window-x11.so): a window straight on Xlib under the window shell.
// Implements the picture (32-bit pixels on a TrueColor visual of depth 24 or 30, sent through an
// MIT-SHM image on a local display and plain XPutImage requests elsewhere), keys from the
// layout's keysyms (no input method: no compose sequences or dead keys), Ctrl letters by the
// key's place, CLIPBOARD and PRIMARY copy and paste (a paste of at most 64 KiB, INCR refused),
// presses and the wheel, full screen through the window manager or by the window itself, and
// the window manager's hints and icon. Other depths are left to the SDL window. Needs libX11
// (XKB included) and libXext.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "backends/window/window_shell.h"
#include "backends/x11/x11_keys.h"
#include "backends/x11/x11_window_backend.h"
#include "backends/xlib/display_lost.h"
#include "backends/xlib/frame_extents.h"
#include "backends/xlib/fullscreen.h"
#include "backends/xlib/key_positions.h"
#include "backends/xlib/window_hints.h"
#include "backends/xlib/x_errors.h"
#include "backends/xlib/x_selections.h"
#include "platform/draw/palette.h"

namespace olt {

namespace {

enum AtomName { kWmProtocols, kWmDeleteWindow, kNetWorkarea, kNetWmName, kUtf8String };
// Asked for in one request: each on its own would cost a round trip to the server. After the
// window's own, those that full screen, the window manager's hints and the selections look up
// while the window opens: Xlib keeps every atom it has been told, so their own lookups then
// cost no round trip before the first picture.
constexpr std::array kAtomNames = {"WM_PROTOCOLS",
                                   "WM_DELETE_WINDOW",
                                   "_NET_WORKAREA",
                                   "_NET_WM_NAME",
                                   "UTF8_STRING",
                                   "_NET_WM_STATE",
                                   "_NET_WM_STATE_FULLSCREEN",
                                   "_NET_SUPPORTING_WM_CHECK",
                                   "_NET_SUPPORTED",
                                   "_NET_WM_PID",
                                   "_NET_WM_PING",
                                   "_NET_WM_ICON",
                                   "CLIPBOARD",
                                   "TARGETS",
                                   "TEXT",
                                   "INCR",
                                   "OLT_PASTE"};

// An 8-bit colour channel in the bits of a visual's mask (10 bits a channel on a 30-bit
// display).
uint32_t Channel(uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int bits = std::min(std::popcount(mask), 16);
  const uint32_t top = (1u << bits) - 1;
  return ((value * top + 127) / 255) << std::countr_zero(mask);
}

// Key releases are asked for only while Alt+Enter is held, to tell its auto-repeat from a fresh
// press: otherwise every key would wake the program twice. Button presses only: a click, the
// wheel and the middle button's paste need no motion or release.
constexpr long kEventMask = ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask;
// How long the window manager is given to tell the frame before the window maps.
constexpr int kFrameWaitMs = 300;

double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The window straight on Xlib, its picture sent through MIT-SHM where the server shares memory
// with the program (a local display) and in plain requests where it does not.
class X11Window : public NativeWindow {
 public:
  ~X11Window() override { Close(); }

  bool Open(const WindowOptions& options) override;
  void Close() override;
  WindowCanvas Pixels() override;
  void Flush(const Rect& area) override;
  void PumpEvents(int timeoutMs, WindowEvents& events) override;
  void SetFullscreen(bool fullscreen) override { fullscreen_.Set(fullscreen); }
  std::optional<bool> Fullscreen() override { return fullscreen_.Current(); }
  std::string Error() const override { return error_; }
  uint64_t ClockCounter() override;
  double NowMs() override { return MonotonicMs(); }
  void SetClipboard(const std::string& utf8) override { selections_.Own(utf8, lastEventTime_); }
  void RequestPaste(bool primary) override {
    selections_.Ask(primary, lastEventTime_, kPasteWaitMs);
  }

 private:
  bool UsableVisual();
  Rect Desktop();
  void SetProperties(const Rect& place);
  bool CreateImage();
  bool CreatePlainImage();
  void DestroyImage();
  void Put(int x, int y, int width, int height);
  void HandleQueued(WindowEvents& events);
  void Handle(XEvent& event, WindowEvents& events);
  void HandleKeyPress(XKeyEvent& event, WindowEvents& events);
  void HandleButtonPress(const XButtonEvent& event, WindowEvents& events);
  void StopWatchingRelease();
  void ReadKeyboard();

  Display* display_ = nullptr;
  Window root_ = 0;
  Window window_ = 0;
  GC gc_ = nullptr;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  std::array<Atom, kAtomNames.size()> atoms_{};
  XFullscreen fullscreen_;
  // Some managers read the full-screen state only from a request made once the window is
  // mapped, others only from the property set before.
  bool fullscreenOnMap_ = false;
  std::array<uint32_t, 16> colours_{};
  KeyPositions positions_;
  std::string error_;
  XSelections selections_;
  // The time of the last key or button press: the selections are taken and asked for at it.
  Time lastEventTime_ = CurrentTime;

  // The picture as the window shows it, at the window's size.
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  bool canShare_ = false;
  // Whether the server has been seen to attach the shared memory: it is checked at the first
  // put, so that the first picture need not wait for a round trip to the server.
  bool attachChecked_ = false;
  // A remote server cannot attach the program's memory: the attach and the first put are made
  // in this trap, which tells whether they failed.
  std::optional<XErrorTrap> attachTrap_;
  bool noMemory_ = false;
  uint64_t generation_ = 0;
  // The image and the window are both all black, until the first picture is sent.
  bool blank_ = false;
  // Request numbers, to tell an exposure that a later whole put has already answered: the
  // last whole put, and the map that made the window viewable (while it is).
  unsigned long wholePut_ = 0;
  unsigned long mappedAt_ = 0;
  bool mapped_ = false;

  int width_ = 0, height_ = 0;
  // The keyboard is asked about (round trips) only once the first picture is on its way: no key
  // is served before the first event wait.
  bool keyboardRead_ = false;
  // The key of a held Alt+Enter: a press of it again is its auto-repeat, until it is released.
  unsigned heldToggle_ = 0;
};

bool X11Window::Open(const WindowOptions& options) {
  IgnoreBrokenPipes();
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    const char* name = std::getenv("DISPLAY");
    error_ = name == nullptr || *name == '\0' ? "no display could be opened (DISPLAY is not set)"
                                              : "no display could be opened: the X display '" +
                                                    std::string(name) + "' does not answer";
    return false;
  }
  EndOnUnexpectedXErrors(display_);
  XSetIOErrorHandler(EndOnLostDisplay);
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  visual_ = DefaultVisual(display_, screen);
  depth_ = DefaultDepth(display_, screen);
  if (!UsableVisual()) {
    // Said only when no other window can take over (SDL's draws on other depths).
    error_ = "the X11 window needs a 24- or 30-bit TrueColor display, not this " +
             std::to_string(depth_) + "-bit one";
    Close();
    return false;
  }
  XInternAtoms(display_, const_cast<char**>(kAtomNames.data()), kAtomNames.size(), False,
               atoms_.data());

  // A screen smaller than the picture gets a window as big as the screen, which shows the
  // picture's middle.
  const Rect desktop = Desktop();
  const int desktopWidth = desktop.right - desktop.left + 1;
  const int desktopHeight = desktop.bottom - desktop.top + 1;
  const int scale = options.scale > 0 ? options.scale : LargestScale(desktopWidth, desktopHeight);
  const int screenWidth = DisplayWidth(display_, screen);
  const int screenHeight = DisplayHeight(display_, screen);
  width_ = std::min(Framebuffer::kWidth * scale, screenWidth);
  height_ = std::min(Framebuffer::kHeight * scale, screenHeight);
  Rect place{std::max(desktop.left, (desktop.left + desktop.right + 1 - width_) / 2),
             std::max(desktop.top, (desktop.top + desktop.bottom + 1 - height_) / 2), 0, 0};
  place.left = std::max(0, std::min(place.left, screenWidth - width_));
  place.top = std::max(0, std::min(place.top, screenHeight - height_));
  place.right = place.left + width_ - 1;
  place.bottom = place.top + height_ - 1;

  // A black background: the window is black the moment it is mapped, and the first picture,
  // mostly black, need only send the rows that are not.
  XSetWindowAttributes attributes{};
  attributes.background_pixel = colours_[0];
  attributes.event_mask = kEventMask;
  window_ = XCreateWindow(display_, root_, place.left, place.top, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  WatchOwnWindow(window_);
  // The largest scale is the one whose framed window fits the work area. The frame is asked of
  // the window manager only where the picture leaves less room than any frame takes.
  constexpr int kRoomForAnyFrame = 64;
  if (options.scale == 0 && !options.fullscreen &&
      (desktopWidth - width_ < kRoomForAnyFrame || desktopHeight - height_ < kRoomForAnyFrame)) {
    if (const auto frame = AskFrameExtents(display_, window_, kEventMask, kFrameWaitMs)) {
      const int framedWidth = desktopWidth - frame->left - frame->right;
      const int framedHeight = desktopHeight - frame->top - frame->bottom;
      const int fitting = LargestScale(framedWidth, framedHeight);
      if (fitting < scale) {
        width_ = std::min(Framebuffer::kWidth * fitting, screenWidth);
        height_ = std::min(Framebuffer::kHeight * fitting, screenHeight);
        place.left = desktop.left + frame->left + std::max(0, (framedWidth - width_) / 2);
        place.top = desktop.top + frame->top + std::max(0, (framedHeight - height_) / 2);
        place.right = place.left + width_ - 1;
        place.bottom = place.top + height_ - 1;
        XMoveResizeWindow(display_, window_, place.left, place.top, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_));
      }
    }
  }
  fullscreen_ = XFullscreen(display_, window_);
  if (options.fullscreen && fullscreen_.ManagerDoesIt()) {
    fullscreen_.MarkBeforeMap();
    fullscreenOnMap_ = true;
  } else if (options.fullscreen) {
    fullscreen_.StartedFull(place);
    width_ = screenWidth;
    height_ = screenHeight;
    XMoveResizeWindow(display_, window_, 0, 0, static_cast<unsigned>(width_),
                      static_cast<unsigned>(height_));
  }
  SetProperties(place);
  selections_ = XSelections(display_, window_);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  keyboardRead_ = false;
  canShare_ = XShmQueryExtension(display_);
  XMapWindow(display_, window_);
  if (!CreateImage()) {
    error_ = "the X11 window has no memory for its picture";
    Close();
    return false;
  }
  // Fresh memory is all zero, which is black on a TrueColor visual.
  blank_ = colours_[0] == 0;
  XFlush(display_);
  return true;
}

// The picture is painted as 32-bit pixels of a TrueColor visual (depth 24, or 30 with ten
// bits a channel). Other displays (8-bit colour maps, 16-bit pixels) are left to SDL.
bool X11Window::UsableVisual() {
  if (visual_->c_class != TrueColor) return false;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display_, &count);
  bool fits = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth_) fits = formats[i].bits_per_pixel == 32;
  }
  XFree(formats);
  if (!fits) return false;
  // Pixels are written in this machine's byte order; a server of the other order reads them
  // swapped.
  const bool swapped =
      (ImageByteOrder(display_) == LSBFirst) != (std::endian::native == std::endian::little);
  for (uint8_t i = 0; i < colours_.size(); ++i) {
    const Rgb rgb = RgbOf(i);
    const uint32_t pixel = Channel(rgb.red, visual_->red_mask) |
                           Channel(rgb.green, visual_->green_mask) |
                           Channel(rgb.blue, visual_->blue_mask);
    colours_[i] = swapped ? __builtin_bswap32(pixel) : pixel;
  }
  return true;
}

// The desktop's usable area (without panels), or the whole screen where no one says.
Rect X11Window::Desktop() {
  const int screen = DefaultScreen(display_);
  Rect area{0, 0, DisplayWidth(display_, screen) - 1, DisplayHeight(display_, screen) - 1};
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, root_, atoms_[kNetWorkarea], 0, 4, False, XA_CARDINAL, &type,
                         &format, &items, &left, &data) == Success &&
      data != nullptr && format == 32 && items == 4) {
    const auto* values = reinterpret_cast<const long*>(data);
    if (values[2] > 0 && values[3] > 0) {
      area = {static_cast<int>(values[0]), static_cast<int>(values[1]),
              static_cast<int>(values[0] + values[2] - 1),
              static_cast<int>(values[1] + values[3] - 1)};
    }
  }
  if (data != nullptr) XFree(data);
  return area;
}

void X11Window::SetProperties(const Rect& place) {
  static constexpr char kTitle[] = "OLT";
  XStoreName(display_, window_, kTitle);
  XChangeProperty(display_, window_, atoms_[kNetWmName], atoms_[kUtf8String], 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle), sizeof kTitle - 1);
  XSetWMProtocols(display_, window_, &atoms_[kWmDeleteWindow], 1);
  XSizeHints sizes{};
  sizes.flags = PPosition | PSize | PMinSize;
  sizes.x = place.left;
  sizes.y = place.top;
  sizes.width = place.right - place.left + 1;
  sizes.height = place.bottom - place.top + 1;
  // Never more than the screen holds.
  sizes.min_width = std::min(Framebuffer::kWidth, sizes.width);
  sizes.min_height = std::min(Framebuffer::kHeight, sizes.height);
  XSetWMNormalHints(display_, window_, &sizes);
  // The class, the machine and the process, the input hint, the ping and the icon.
  // The window is the program's own, just made: no library has set hints on it.
  SetWindowHints(display_, window_, true);
}

// An image of the window's size, in memory shared with the server where it can be shared
// (a local server); otherwise in the program's memory, sent in requests. Whether the server
// could attach the memory is known only at the first put (Put).
bool X11Window::CreateImage() {
  DestroyImage();
  ++generation_;
  const auto width = static_cast<unsigned>(width_), height = static_cast<unsigned>(height_);
  if (canShare_) {
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                             &segment_, width, height);
    if (image_ != nullptr) {
      segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height,
                              IPC_CREAT | 0600);
      void* memory = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
      if (memory != nullptr && memory != reinterpret_cast<void*>(-1)) {
        segment_.shmaddr = image_->data = static_cast<char*>(memory);
        segment_.readOnly = False;
        attachTrap_.emplace(display_);
        XShmAttach(display_, &segment_);
        // The segment goes once both sides have detached. Linux lets the server attach a
        // segment marked so while the program holds it, and none is left behind if the
        // program ends before the server has.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        shared_ = true;
        attachChecked_ = false;
        return true;
      } else if (segment_.shmid >= 0) {
        shmctl(segment_.shmid, IPC_RMID, nullptr);
      }
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
    canShare_ = false;  // a remote server: plain requests from now on
  }
  return CreatePlainImage();
}

bool X11Window::CreatePlainImage() {
  const auto width = static_cast<unsigned>(width_), height = static_cast<unsigned>(height_);
  image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                        width, height, 32, 0);
  if (image_ == nullptr) return false;
  image_->data =
      static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), height));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  return true;
}

void X11Window::DestroyImage() {
  attachTrap_.reset();
  if (image_ == nullptr) return;
  if (shared_) {
    XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    shared_ = false;
  }
  XDestroyImage(image_);  // frees the pixels it holds
  image_ = nullptr;
}

void X11Window::Close() {
  if (display_ == nullptr) return;
  {
    // The window may have been destroyed by another program a moment ago: the run is ending.
    XErrorTrap trap(display_);
    DestroyImage();
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    if (window_ != 0) XDestroyWindow(display_, window_);
  }
  WatchOwnWindow(0);
  XCloseDisplay(display_);
  display_ = nullptr;
  selections_ = XSelections();
  gc_ = nullptr;
  window_ = 0;
}

WindowCanvas X11Window::Pixels() {
  WindowCanvas canvas;
  if (image_ == nullptr) return canvas;
  canvas.pixels = reinterpret_cast<uint32_t*>(image_->data);
  canvas.pitch = image_->bytes_per_line / 4;
  canvas.width = width_;
  canvas.height = height_;
  canvas.colours = colours_;
  canvas.black = colours_[0];
  canvas.generation = generation_;
  canvas.blank = blank_;
  return canvas;
}

// Nothing is flushed here: the program always waits or polls after presenting, and the event
// read sends the requests.
void X11Window::Flush(const Rect& area) {
  // The first picture's rows that are not black stand for the whole of it: the rest is the
  // window's black background.
  const bool first = blank_;
  blank_ = false;
  if (image_ == nullptr || area.IsEmpty()) return;
  if (first || area == Rect{0, 0, width_ - 1, height_ - 1}) wholePut_ = NextRequest(display_);
  Put(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
}

// The program paints the shared image again without waiting for the server to have read the
// last put: a region painted meanwhile is put again next, so the window always ends with the
// picture, and no completion event costs a wake-up for every key.
void X11Window::Put(int x, int y, int width, int height) {
  const auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (shared_ && !attachChecked_) {
    // The first put after the attach is sent with it, then the server is asked whether either
    // failed (a remote server that names the extension but cannot share this memory). If so,
    // the picture painted so far goes in plain requests, as every picture after it.
    XShmPutImage(display_, window_, gc_, image_, x, y, x, y, w, h, False);
    XSync(display_, False);
    const bool failed = attachTrap_->Caught();
    attachTrap_.reset();
    attachChecked_ = true;
    if (!failed) return;
    XImage* shared = image_;
    image_ = nullptr;
    const bool copied = CreatePlainImage();
    if (copied) {
      std::memcpy(image_->data, shared->data,
                  static_cast<size_t>(std::min(image_->bytes_per_line, shared->bytes_per_line)) *
                      static_cast<unsigned>(height_));
    }
    shmdt(segment_.shmaddr);
    shared->data = nullptr;
    XDestroyImage(shared);
    shared_ = false;
    canShare_ = false;
    if (!copied) {
      error_ = "the X11 window has no memory for its picture";
      noMemory_ = true;  // ends the program at the next look at the events
      return;
    }
  }
  if (shared_) {
    XShmPutImage(display_, window_, gc_, image_, x, y, x, y, w, h, False);
  } else {
    XPutImage(display_, window_, gc_, image_, x, y, x, y, w, h);
  }
}

// Characters come from the keysym that the layout gives the key: no input method is opened,
// so no table of compose sequences is read (the program takes digits, letters and signs,
// typed without any).
namespace {

// A dead key types its own sign, and the key after it types itself: no compose sequence is
// made, as in SDL's window, so that nothing pressed is dropped unseen.
KeySym SpacingOfDeadKey(KeySym keysym) {
  switch (keysym) {
    case XK_dead_grave: return XK_grave;
    case XK_dead_acute: return XK_acute;
    case XK_dead_circumflex: return XK_asciicircum;
    case XK_dead_tilde: return XK_asciitilde;
    case XK_dead_diaeresis: return XK_diaeresis;
    case XK_dead_abovering: return XK_degree;
    case XK_dead_cedilla: return XK_cedilla;
    case XK_dead_macron: return XK_macron;
    default: return keysym;
  }
}

}  // namespace

void X11Window::HandleKeyPress(XKeyEvent& event, WindowEvents& events) {
  X11KeyPress press;
  char text[16];
  XLookupString(&event, text, sizeof text, &press.keysym, nullptr);
  press.keysym = SpacingOfDeadKey(press.keysym);
  press.plain = XLookupKeysym(&event, 0);
  press.state = event.state;
  press.placeLetter = positions_.LetterAt(event.keycode);
  press.placeDigit = positions_.DigitAt(event.keycode);
  if (IsFullscreenToggle(press)) {
    if (event.keycode == heldToggle_) return;
    events.FullscreenToggle();
    // Asked for before the keyboard is read, so that a release after the reading is reported;
    // one that came before it leaves the key up already.
    heldToggle_ = event.keycode;
    XSelectInput(display_, window_, kEventMask | KeyReleaseMask);
    char down[32];
    XQueryKeymap(display_, down);
    if ((down[event.keycode / 8] & (1 << (event.keycode % 8))) == 0) StopWatchingRelease();
    return;
  }
  lastEventTime_ = event.time;
  switch (ClipboardActionOf(press)) {
    case ClipboardAction::kCopy: events.Copy(); return;
    case ClipboardAction::kPaste: events.PasteAsked(false); return;
    case ClipboardAction::kNone: break;
  }
  if (const auto key = KeyOfPress(press)) events.TypedKey(*key);
}

void X11Window::HandleButtonPress(const XButtonEvent& event, WindowEvents& events) {
  lastEventTime_ = event.time;
  switch (event.button) {
    case Button1: events.Pointer(PointerAction::kPress, event.x, event.y); break;
    case Button2: events.PasteAsked(true); break;
    case Button4: events.Pointer(PointerAction::kWheelUp, event.x, event.y); break;
    case Button5: events.Pointer(PointerAction::kWheelDown, event.x, event.y); break;
    default: break;
  }
}

void X11Window::StopWatchingRelease() {
  heldToggle_ = 0;
  if (window_ != 0) XSelectInput(display_, window_, kEventMask);
}

void X11Window::Handle(XEvent& event, WindowEvents& events) {
  switch (event.type) {
    case Expose: {
      // Reported before the server took a whole put onto the viewable window, the exposure
      // is answered already (the window's first exposure, when the first picture was put
      // after the map); otherwise only the exposed part is sent again.
      const bool answered = mapped_ && mappedAt_ < wholePut_ && event.xexpose.serial < wholePut_;
      if (!answered) {
        events.Exposed({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width - 1,
                        event.xexpose.y + event.xexpose.height - 1});
      }
      break;
    }
    case ConfigureNotify:
      if (event.xconfigure.window != window_) break;
      if (event.xconfigure.width != width_ || event.xconfigure.height != height_) {
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
        blank_ = false;  // the window still shows what it showed
        if (!CreateImage()) {
          error_ = "the X11 window has no memory for its picture at its new size";
          events.End(ExitStatus::kNoDisplay);
          break;
        }
        events.SurfaceChanged();
      }
      break;
    case MapNotify:
      if (!mapped_ && mappedAt_ == 0) TakeFocusUnmanaged(display_, window_);
      mapped_ = true;
      mappedAt_ = event.xmap.serial;
      if (fullscreenOnMap_) fullscreen_.Set(true);
      fullscreenOnMap_ = false;
      break;
    case UnmapNotify: mapped_ = false; break;
    // Another program took the window away: no picture or key can come any more.
    case DestroyNotify:
      if (event.xdestroywindow.window != window_) break;
      window_ = 0;
      DestroyImage();
      error_ = "the window was destroyed by another program";
      events.End(ExitStatus::kDisplayLost);
      break;
    case KeyPress: HandleKeyPress(event.xkey, events); break;
    case ButtonPress: HandleButtonPress(event.xbutton, events); break;
    case SelectionRequest: {
      // The program asking may be gone before the answer reaches its window.
      XErrorTrap trap(display_);
      selections_.Serve(event.xselectionrequest);
      break;
    }
    case SelectionClear: selections_.Lost(event.xselectionclear); break;
    case SelectionNotify:
      if (event.xselection.requestor != window_) break;
      if (auto text = selections_.Answer(event.xselection)) events.Paste(std::move(*text));
      break;
    case KeyRelease:
      if (event.xkey.keycode == heldToggle_) StopWatchingRelease();
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      positions_.Read(display_);
      break;
    case ClientMessage:
      if (AnswerPing(display_, event)) break;
      if (event.xclient.message_type == atoms_[kWmProtocols] &&
          static_cast<Atom>(event.xclient.data.l[0]) == atoms_[kWmDeleteWindow]) {
        events.End(ExitStatus::kEnded);
      }
      break;
    default: break;
  }
}

// Every call that flushes the requests also tries a read, and a read that finds nothing is a
// system call spent: an endless wait is left to Xlib's own (which sends the requests, then
// blocks), and a timed one reads once before the wait and once after it.
void X11Window::PumpEvents(int timeoutMs, WindowEvents& events) {
  if (display_ == nullptr) return;
  if (noMemory_) {
    events.End(ExitStatus::kNoDisplay);
    return;
  }
  if (!keyboardRead_) ReadKeyboard();
  if (timeoutMs < 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Handle(event, events);
  } else if (XEventsQueued(display_, QueuedAlready) == 0 &&
             XEventsQueued(display_, QueuedAfterFlush) == 0) {
    if (timeoutMs == 0) return;
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return;
    if (XEventsQueued(display_, QueuedAfterReading) == 0) return;
  }
  HandleQueued(events);
}

void X11Window::ReadKeyboard() {
  keyboardRead_ = true;
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  positions_.Read(display_);
}

void X11Window::HandleQueued(WindowEvents& events) {
  while (display_ != nullptr && XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Handle(event, events);
  }
}

uint64_t X11Window::ClockCounter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

std::unique_ptr<Backend> MakeX11WindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowShell>(std::make_unique<X11Window>(), options);
}

}  // namespace olt
