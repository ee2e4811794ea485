#include "backends/x11/x11_window_backend.h"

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
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "backends/window/clock_seed.h"
#include "backends/window/frame_scaling.h"
#include "backends/x11/x11_keys.h"
#include "backends/xlib/display_lost.h"
#include "platform/draw/palette.h"
#include "platform/program_exit.h"

namespace olt {

namespace {

enum AtomName {
  kWmProtocols,
  kWmDeleteWindow,
  kNetWmState,
  kNetWmStateFullscreen,
  kNetWorkarea,
  kNetSupportingWmCheck,
  kNetWmName,
  kNetWmPid,
  kUtf8String,
  kAtomCount
};
// Asked for in one request: each on its own would cost a round trip to the server.
const char* kAtomNames[kAtomCount] = {
    "WM_PROTOCOLS",  "WM_DELETE_WINDOW",         "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
    "_NET_WORKAREA", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",  "_NET_WM_PID",
    "UTF8_STRING"};

// Xlib's default handler ends the program on any protocol error; errors here are counted
// instead, and the code that can cause one (sharing memory with a remote server) checks.
int g_xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++g_xErrors;
  return 0;
}

// An 8-bit colour channel in the bits of a visual's mask (10 bits a channel on a 30-bit
// display).
uint32_t Channel(uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int bits = std::min(std::popcount(mask), 16);
  const uint32_t top = (1u << bits) - 1;
  return ((value * top + 127) / 255) << std::countr_zero(mask);
}

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

class X11WindowBackend : public Backend {
 public:
  explicit X11WindowBackend(const WindowOptions& options) : options_(options) {}
  ~X11WindowBackend() override { CloseSurface(); }

  bool OpenSurface() override;
  void CloseSurface() override;
  void Present(const Framebuffer& frame) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  uint32_t RandomSeed() override;

 private:
  bool UsableVisual();
  Rect Desktop();
  bool HasWindowManager();
  void SetProperties();
  bool CreateImage();
  void DestroyImage();
  void PaintWhole();
  void Put(int x, int y, int width, int height);
  void PutWhole();
  void ToggleFullscreen();
  void AskWindowManager(bool fullscreen);
  // Serves events for up to timeoutMs (-1: until one comes).
  void Dispatch(int timeoutMs);
  void HandleQueued(bool untilKey);
  void Handle(XEvent& event);
  void HandleKeyPress(XKeyEvent& event);

  WindowOptions options_;
  Display* display_ = nullptr;
  Window root_ = 0;
  Window window_ = 0;
  GC gc_ = nullptr;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  std::array<Atom, kAtomCount> atoms_{};
  bool windowManager_ = false;
  // Some managers read the full-screen state only from a request made once the window is
  // mapped, others only from the property set before.
  bool fullscreenOnMap_ = false;
  std::array<uint32_t, 16> colours_{};

  // The picture as the window shows it, at the window's size.
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool shared_ = false;
  bool canShare_ = false;
  bool imageHoldsPicture_ = false;
  // Request numbers, to tell an exposure that a later whole put has already answered: the
  // last whole put, and the map that made the window viewable (while it is).
  unsigned long wholePut_ = 0;
  unsigned long mappedAt_ = 0;
  bool mapped_ = false;

  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  bool fullscreen_ = false;
  Rect windowed_{};  // where the window was before full screen, when no manager keeps it
  Framebuffer lastFrame_;
  bool haveFrame_ = false;
  unsigned heldKeycode_ = 0;  // a press of the held key again is the key's auto-repeat
  std::deque<Key> keys_;
};

bool X11WindowBackend::OpenSurface() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) return false;
  XSetErrorHandler(CountXError);
  XSetIOErrorHandler(EndOnLostDisplay);
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  visual_ = DefaultVisual(display_, screen);
  depth_ = DefaultDepth(display_, screen);
  if (!UsableVisual()) {
    std::fprintf(stderr,
                 "olt: the X11 window needs a 24- or 30-bit TrueColor display, not this %d-bit "
                 "one\n",
                 depth_);
    CloseSurface();
    return false;
  }
  XInternAtoms(display_, const_cast<char**>(kAtomNames), kAtomCount, False, atoms_.data());
  windowManager_ = HasWindowManager();

  const Rect desktop = Desktop();
  const int scale = options_.scale > 0 ? options_.scale
                                       : LargestScale(desktop.right - desktop.left + 1,
                                                      desktop.bottom - desktop.top + 1);
  width_ = Framebuffer::kWidth * scale;
  height_ = Framebuffer::kHeight * scale;
  x_ = std::max(desktop.left, (desktop.left + desktop.right + 1 - width_) / 2);
  y_ = std::max(desktop.top, (desktop.top + desktop.bottom + 1 - height_) / 2);
  fullscreen_ = options_.fullscreen;
  fullscreenOnMap_ = fullscreen_ && windowManager_;
  if (fullscreen_ && !windowManager_) {
    windowed_ = {x_, y_, x_ + width_ - 1, y_ + height_ - 1};
    x_ = y_ = 0;
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
  }

  // No background: the server paints nothing before the picture comes.
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask;
  window_ = XCreateWindow(display_, root_, x_, y_, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  SetProperties();
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  canShare_ = XShmQueryExtension(display_);
  XMapWindow(display_, window_);
  if (!CreateImage()) {
    CloseSurface();
    return false;
  }
  XFlush(display_);
  return true;
}

// The picture is painted as 32-bit pixels of a TrueColor visual (depth 24, or 30 with ten
// bits a channel). Other displays (8-bit colour maps, 16-bit pixels) are left to SDL.
bool X11WindowBackend::UsableVisual() {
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
Rect X11WindowBackend::Desktop() {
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

bool X11WindowBackend::HasWindowManager() {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display_, root_, atoms_[kNetSupportingWmCheck], 0, 1, False, XA_WINDOW,
                         &type, &format, &items, &left, &data) == Success &&
      items == 1;
  if (data != nullptr) XFree(data);
  return found;
}

void X11WindowBackend::SetProperties() {
  static constexpr char kTitle[] = "OLT";
  XStoreName(display_, window_, kTitle);
  XChangeProperty(display_, window_, atoms_[kNetWmName], atoms_[kUtf8String], 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle), sizeof kTitle - 1);
  XSetWMProtocols(display_, window_, &atoms_[kWmDeleteWindow], 1);
  XClassHint classHint{const_cast<char*>("olt"), const_cast<char*>("OLT")};
  XSetClassHint(display_, window_, &classHint);
  XSizeHints sizes{};
  sizes.flags = PPosition | PSize | PMinSize;
  sizes.x = x_;
  sizes.y = y_;
  sizes.width = width_;
  sizes.height = height_;
  sizes.min_width = Framebuffer::kWidth;
  sizes.min_height = Framebuffer::kHeight;
  XSetWMNormalHints(display_, window_, &sizes);
  const long pid = getpid();
  XChangeProperty(display_, window_, atoms_[kNetWmPid], XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  if (fullscreen_ && windowManager_) {
    XChangeProperty(display_, window_, atoms_[kNetWmState], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atoms_[kNetWmStateFullscreen]), 1);
  }
}

// An image of the window's size, in memory shared with the server where it can be shared
// (a local server); otherwise in the program's memory, sent in requests.
bool X11WindowBackend::CreateImage() {
  DestroyImage();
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
        const int errors = g_xErrors;
        XShmAttach(display_, &segment_);
        XSync(display_, False);
        // Once both sides are attached, the segment goes when both have detached.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (g_xErrors == errors) {
          shared_ = true;
          return true;
        }
        shmdt(segment_.shmaddr);
      } else if (segment_.shmid >= 0) {
        shmctl(segment_.shmid, IPC_RMID, nullptr);
      }
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
    canShare_ = false;  // a remote server: plain requests from now on
  }
  image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                        width, height, 32, 0);
  if (image_ == nullptr) return false;
  image_->data =
      static_cast<char*>(std::malloc(static_cast<size_t>(image_->bytes_per_line) * height));
  if (image_->data == nullptr) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  return true;
}

void X11WindowBackend::DestroyImage() {
  if (image_ == nullptr) return;
  if (shared_) {
    XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    shared_ = false;
  }
  XDestroyImage(image_);  // frees the pixels it holds
  image_ = nullptr;
  imageHoldsPicture_ = false;
}

void X11WindowBackend::CloseSurface() {
  if (display_ == nullptr) return;
  DestroyImage();
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
  display_ = nullptr;
  gc_ = nullptr;
  window_ = 0;
  haveFrame_ = false;
  keys_.clear();
}

void X11WindowBackend::PaintWhole() {
  PaintScaled(lastFrame_, colours_, colours_[0], FitPicture(width_, height_),
              reinterpret_cast<uint32_t*>(image_->data), image_->bytes_per_line / 4, width_,
              height_);
  imageHoldsPicture_ = true;
}

void X11WindowBackend::PutWhole() {
  wholePut_ = NextRequest(display_);
  Put(0, 0, width_, height_);
}

// The program paints the shared image again without waiting for the server to have read the
// last put: a region painted meanwhile is put again next, so the window always ends with the
// picture, and no completion event costs a wake-up for every key.
void X11WindowBackend::Put(int x, int y, int width, int height) {
  const auto w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (shared_) {
    XShmPutImage(display_, window_, gc_, image_, x, y, x, y, w, h, False);
  } else {
    XPutImage(display_, window_, gc_, image_, x, y, x, y, w, h);
  }
}

void X11WindowBackend::Present(const Framebuffer& frame) {
  if (image_ == nullptr) return;
  if (!haveFrame_ || !imageHoldsPicture_) {
    lastFrame_ = frame;
    haveFrame_ = true;
    PaintWhole();
    PutWhole();
    return;
  }
  // A menu move or the opening picture's next pixels are a sliver of the window.
  const Rect changed = ChangedRegion(lastFrame_, frame);
  if (changed.IsEmpty()) return;
  const Placement placement = FitPicture(width_, height_);
  const Rect covered = WindowRegion(changed, placement, width_, height_);
  PaintChangedPixels(lastFrame_, frame, colours_, placement, changed,
                     reinterpret_cast<uint32_t*>(image_->data), image_->bytes_per_line / 4, width_,
                     height_);
  CopyRegion(frame, changed, lastFrame_);
  if (covered.IsEmpty()) return;
  Put(covered.left, covered.top, covered.right - covered.left + 1,
      covered.bottom - covered.top + 1);
}

void X11WindowBackend::AskWindowManager(bool fullscreen) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = atoms_[kNetWmState];
  event.xclient.format = 32;
  event.xclient.data.l[0] = fullscreen ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = static_cast<long>(atoms_[kNetWmStateFullscreen]);
  event.xclient.data.l[3] = 1;  // asked for by the program itself
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// With a window manager, full screen is its business (EWMH); on a bare server the window
// itself takes the whole screen and gives it back.
void X11WindowBackend::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  if (windowManager_) {
    AskWindowManager(fullscreen_);
  } else if (fullscreen_) {
    windowed_ = {x_, y_, x_ + width_ - 1, y_ + height_ - 1};
    const int screen = DefaultScreen(display_);
    XMoveResizeWindow(display_, window_, 0, 0,
                      static_cast<unsigned>(DisplayWidth(display_, screen)),
                      static_cast<unsigned>(DisplayHeight(display_, screen)));
    XRaiseWindow(display_, window_);
  } else {
    XMoveResizeWindow(display_, window_, windowed_.left, windowed_.top,
                      static_cast<unsigned>(windowed_.right - windowed_.left + 1),
                      static_cast<unsigned>(windowed_.bottom - windowed_.top + 1));
  }
  XFlush(display_);
}

// Characters come from the keysym that the layout gives the key: no input method is opened,
// so no table of compose sequences is read (the program takes digits, letters and signs,
// typed without any).
void X11WindowBackend::HandleKeyPress(XKeyEvent& event) {
  const bool repeat = event.keycode == heldKeycode_;
  heldKeycode_ = event.keycode;
  X11KeyPress press;
  char text[16];
  XLookupString(&event, text, sizeof text, &press.keysym, nullptr);
  press.plain = XLookupKeysym(&event, 0);
  press.state = event.state;
  if (IsFullscreenToggle(press)) {
    if (!repeat) ToggleFullscreen();
    return;
  }
  if (const auto key = KeyOfPress(press)) keys_.push_back(*key);
}

void X11WindowBackend::Handle(XEvent& event) {
  switch (event.type) {
    case Expose:
      if (imageHoldsPicture_) {
        // Reported before the server took a whole put onto the viewable window, the exposure
        // is answered already (the window's first exposure, when the first picture was put
        // after the map); otherwise only the exposed part is sent again.
        const bool answered = mapped_ && mappedAt_ < wholePut_ && event.xexpose.serial < wholePut_;
        if (!answered) {
          Put(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
        }
      } else if (haveFrame_) {
        PaintWhole();
        PutWhole();
      }
      break;
    case ConfigureNotify:
      if (!event.xconfigure.send_event) {
        x_ = event.xconfigure.x;
        y_ = event.xconfigure.y;
      }
      if (event.xconfigure.width != width_ || event.xconfigure.height != height_) {
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
        // The exposure that follows paints the new image.
        if (!CreateImage()) throw ProgramExit{ExitStatus::kNoDisplay};
      }
      break;
    case MapNotify:
      mapped_ = true;
      mappedAt_ = event.xmap.serial;
      if (fullscreenOnMap_) AskWindowManager(true);
      fullscreenOnMap_ = false;
      break;
    case UnmapNotify: mapped_ = false; break;
    case KeyPress: HandleKeyPress(event.xkey); break;
    case KeyRelease:
      if (event.xkey.keycode == heldKeycode_) heldKeycode_ = 0;
      break;
    case MappingNotify: XRefreshKeyboardMapping(&event.xmapping); break;
    case ClientMessage:
      if (event.xclient.message_type == atoms_[kWmProtocols] &&
          static_cast<Atom>(event.xclient.data.l[0]) == atoms_[kWmDeleteWindow]) {
        throw ProgramExit{ExitStatus::kEnded};
      }
      break;
    default: break;
  }
}

// Every call that flushes the requests also tries a read, and a read that finds nothing is a
// system call spent: an endless wait is left to Xlib's own (which sends the requests, then
// blocks), and a timed one reads once before the wait and once after it. A present sends its
// picture this way too, as the program always waits or polls after presenting.
void X11WindowBackend::Dispatch(int timeoutMs) {
  if (timeoutMs < 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Handle(event);
  } else if (XEventsQueued(display_, QueuedAlready) == 0 &&
             XEventsQueued(display_, QueuedAfterFlush) == 0) {
    pollfd ready{ConnectionNumber(display_), POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) <= 0) return;
    if (XEventsQueued(display_, QueuedAfterReading) == 0) return;
  }
  HandleQueued(false);
}

// Handles the events already read, up to the first that gives a key when untilKey is set.
void X11WindowBackend::HandleQueued(bool untilKey) {
  while (!(untilKey && !keys_.empty()) && XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    Handle(event);
  }
}

Key X11WindowBackend::WaitKey() {
  while (keys_.empty()) Dispatch(-1);
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool X11WindowBackend::KeyWaiting() {
  if (keys_.empty() && XEventsQueued(display_, QueuedAlready) == 0) {
    XEventsQueued(display_, QueuedAfterFlush);
  }
  HandleQueued(true);
  return !keys_.empty();
}

// Window events are served while sleeping, so the picture is restored and a close ends the run.
void X11WindowBackend::Sleep(int milliseconds) {
  const double end = NowMs() + std::max(0, milliseconds);
  for (double now = NowMs(); now < end; now = NowMs()) {
    Dispatch(static_cast<int>(end - now) + 1);
  }
  if (XEventsQueued(display_, QueuedAlready) == 0) XEventsQueued(display_, QueuedAfterFlush);
  HandleQueued(false);
}

uint32_t X11WindowBackend::RandomSeed() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return ClockSeed(static_cast<uint64_t>(now.tv_sec) * 1000000000u +
                   static_cast<uint64_t>(now.tv_nsec));
}

}  // namespace

std::unique_ptr<Backend> MakeX11WindowBackend(const WindowOptions& options) {
  return std::make_unique<X11WindowBackend>(options);
}

}  // namespace olt
