/*
 * Asks the window manager for a window's frame sizes and waits a bounded time for them. The
 * request goes to the root window as a client message. The answer is a property the manager writes
 * on the window, noticed through its PropertyNotify event and then read and checked. Events that
 * are not the answer stay in Xlib's queue for the program's own loop.
 */
#include "backends/xlib/frame_extents.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>

#include "backends/xlib/fullscreen.h"

namespace olt {

namespace {

struct Wanted {
  Window window;
  Atom property;
};

// Xlib calls this for queued events while it holds the display, so it only compares fields and
// must make no Xlib call itself.
Bool IsFrameAnswer(Display*, XEvent* event, XPointer wanted) {
  const auto* w = reinterpret_cast<const Wanted*>(wanted);
  return event->type == PropertyNotify && event->xproperty.window == w->window &&
         event->xproperty.atom == w->property;
}

std::optional<FrameExtents> Read(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  std::optional<FrameExtents> frame;
  if (XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                         &items, &left, &data) == Success &&
      data != nullptr && format == 32 && items == 4) {
    // Xlib hands out format 32 items as an array of long, 8 bytes each on a 64-bit system, so an
    // int pointer would read the wrong values.
    const auto* values = reinterpret_cast<const long*>(data);
    // A frame of a screen's size or more is no frame.
    bool sane = true;
    // Each side must be 0 to 1023, and one bad value drops all four: 1, 1, 24, 1 passes, 1, 1,
    // 1024, 1 gives none.
    for (int i = 0; i < 4; ++i) sane = sane && values[i] >= 0 && values[i] < 1024;
    if (sane) {
      frame = FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]),
                           static_cast<int>(values[2]), static_cast<int>(values[3])};
    }
  }
  // Xlib may allocate data even when the type, format or count turns out wrong, so it is freed
  // outside the checks.
  if (data != nullptr) XFree(data);
  return frame;
}

}  // namespace

std::optional<FrameExtents> AskFrameExtents(Display* display, Window window, long eventMask,
                                            int waitMs) {
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  if (!ManagerSupports(display, request)) return std::nullopt;
  // Selected before the request is sent: an answer that came before the server knew of this mask
  // would raise no event, and the wait would run to its end.
  XSelectInput(display, window, eventMask | PropertyChangeMask);
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.message_type = request;
  message.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &message);
  XFlush(display);
  Wanted wanted{window, extents};
  std::optional<FrameExtents> frame;
  // A fixed end on the steady clock: unrelated events that wake poll do not lengthen the wait, nor
  // does a change of the system time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    XEvent answer;
    // Looks through the queue and whatever has arrived on the connection before any poll, since an
    // event Xlib has already read would no longer wake poll.
    if (XCheckIfEvent(display, &answer, IsFrameAnswer, reinterpret_cast<XPointer>(&wanted))) {
      frame = Read(display, window, extents);
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // A timeout returns 0 and goes round once more, so an answer arriving at the last moment is
    // still found; an error, a signal's interruption included, ends the wait with none.
    if (poll(&connection, 1, static_cast<int>(left)) < 0) break;
  }
  XSelectInput(display, window, eventMask);
  return frame;
}

}  // namespace olt
