/*
 * Describes the window to the window manager through properties and answers the manager's pings.
 * Properties that replace a whole value are first read back and extended where a library may have
 * set them, unless the window is fresh. The ping answer belongs with the _NET_WM_PING protocol
 * announced here: a window that announces it and stays silent may be taken for hung.
 */
#include "backends/xlib/window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <vector>

#include "backends/xlib/window_icon.h"

namespace olt {

namespace {

Atom AtomNamed(Display* display, const char* name) { return XInternAtom(display, name, False); }

void SetCardinals(Display* display, Window window, const char* name,
                  std::span<const unsigned long> values) {
  // Xlib takes 32-bit properties as an array of long, whatever long's width.
  XChangeProperty(display, window, AtomNamed(display, name), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

void SetClientMachine(Display* display, Window window) {
  std::array<char, HOST_NAME_MAX + 1> host{};
  // One byte less than the buffer is offered, so the zero fill leaves an end to the name even if
  // it is cut. On failure the property is left unset.
  if (gethostname(host.data(), host.size() - 1) != 0) return;
  char* name = host.data();
  XTextProperty text{};
  if (XStringListToTextProperty(&name, 1, &text) == 0) return;
  XSetWMClientMachine(display, window, &text);
  // The property has been copied into the request by now; the text was allocated by Xlib and is
  // the caller's to free.
  XFree(text.value);
}

}  // namespace

void SetWindowHints(Display* display, Window window, bool fresh) {
  XClassHint classHint{const_cast<char*>("olt"), const_cast<char*>("OLT")};
  XSetClassHint(display, window, &classHint);

  SetClientMachine(display, window);
  const std::array<unsigned long, 1> pid = {static_cast<unsigned long>(getpid())};
  SetCardinals(display, window, "_NET_WM_PID", pid);

  // Added to what a library (SDL) may have set already: its window group, its protocols.
  XWMHints hints{};
  if (XWMHints* set = fresh ? nullptr : XGetWMHints(display, window)) {
    hints = *set;
    XFree(set);
  }
  // Only the input flag is added, so the fields that the other flags mark as valid, such as the
  // window group, still count.
  hints.flags |= InputHint;
  hints.input = True;
  XSetWMHints(display, window, &hints);

  std::vector<Atom> protocols;
  Atom* set = nullptr;
  int count = 0;
  if (!fresh && XGetWMProtocols(display, window, &set, &count) != 0 && set != nullptr) {
    // XSetWMProtocols replaces the whole list, so the protocols already there must be carried over
    // or the library would stop receiving them.
    protocols.assign(set, set + count);
    XFree(set);
  }
  for (const char* name : {"WM_DELETE_WINDOW", "_NET_WM_PING"}) {
    const Atom atom = AtomNamed(display, name);
    // Adds a protocol only when it is absent, so calling this again on the same window makes no
    // duplicates.
    if (std::find(protocols.begin(), protocols.end(), atom) == protocols.end()) {
      protocols.push_back(atom);
    }
  }
  XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));

  const std::span<const uint32_t> icons = WindowIconTable();
  // The table's 32-bit values are widened to unsigned long, one per element, since Xlib would read
  // a packed 32-bit array two values at a time where long has 64 bits.
  const std::vector<unsigned long> icon(icons.begin(), icons.end());
  SetCardinals(display, window, "_NET_WM_ICON", icon);
}

bool AnswerPing(Display* display, const XEvent& event) {
  // The type is tested first because the xclient fields mean nothing in other events, and ordinary
  // events then cost no atom lookup. The format is tested before data is read as longs.
  if (event.type != ClientMessage || event.xclient.format != 32 ||
      event.xclient.message_type != AtomNamed(display, "WM_PROTOCOLS") ||
      static_cast<Atom>(event.xclient.data.l[0]) != AtomNamed(display, "_NET_WM_PING")) {
    return false;
  }
  // Finds the root of the window's own screen, which need not be the default one; the default root
  // serves when the attributes can't be had.
  XWindowAttributes attributes{};
  const Window root = XGetWindowAttributes(display, event.xclient.window, &attributes) != 0
                          ? attributes.root
                          : DefaultRootWindow(display);
  // A copy of the event keeps its timestamp and the pinged window in the data, by which the
  // manager matches the answer; only the addressed window changes.
  XEvent reply = event;
  reply.xclient.window = root;
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
  XFlush(display);
  return true;
}

}  // namespace olt
