/*
 * Switches a window on X to full screen and back in one of two ways, chosen by what the window
 * manager lists on the root window. With a capable manager the state lives in the window's
 * _NET_WM_STATE property: it is written directly before mapping, asked for by message afterwards,
 * and read back from the server. Without one, the window is moved and resized here, and selfFull_
 * and windowed_ hold the state and the way back. The choice is made once per object, so setting
 * and reading the state follow the same way.
 */
#include "backends/xlib/fullscreen.h"

#include <X11/Xatom.h>

namespace olt {

bool ManagerNamesItself(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // Asking for type WINDOW makes a property of another type come back with no items, as a missing
  // one does, so items == 1 covers both.
  const bool managed =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &items, &left, &data) == Success &&
      items == 1;
  if (data != nullptr) XFree(data);
  return managed;
}

namespace {

// Whether the window's list of atoms under property holds atom.
bool ListHolds(Display* display, Window window, Atom property, Atom atom) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &type, &format, &items,
                         &left, &data) == Success &&
      data != nullptr && format == 32) {
    // Format 32 items arrive as longs, which is the width of Atom, so they can be compared
    // directly whatever the system's word size.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items && !found; ++i) found = atoms[i] == atom;
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

bool ManagerSupports(Display* display, Atom hint) {
  return ManagerNamesItself(display) &&
         ListHolds(display, DefaultRootWindow(display),
                   XInternAtom(display, "_NET_SUPPORTED", False), hint);
}

void TakeFocusUnmanaged(Display* display, Window window) {
  // With a manager running, taking the focus here would go against its own focus rules.
  if (ManagerNamesItself(display)) return;
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
}

XFullscreen::XFullscreen(Display* display, Window window)
    : display_(display),
      window_(window),
      state_(XInternAtom(display, "_NET_WM_STATE", False)),
      fullscreenState_(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)) {}

bool XFullscreen::ManagerDoesIt() {
  // A null display gives false without being recorded as asked. Otherwise the answer is kept,
  // false included, and later calls cost no round trip.
  if (!managerAsked_ && display_ != nullptr) {
    managerDoesIt_ = ManagerSupports(display_, fullscreenState_);
    managerAsked_ = true;
  }
  return managerDoesIt_;
}

void XFullscreen::MarkBeforeMap() {
  if (!ManagerDoesIt()) return;
  // Replaces the whole list of states with this one atom. Writing the property works only before
  // mapping; on a mapped window the manager owns it and has to be asked by message.
  XChangeProperty(display_, window_, state_, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&fullscreenState_), 1);
}

void XFullscreen::AskManager(bool fullscreen) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = state_;
  event.xclient.format = 32;
  event.xclient.data.l[0] = fullscreen ? 1 : 0;  // add or remove
  // l[2] stays 0 from the initialization, meaning that no second state is changed by the same
  // message.
  event.xclient.data.l[1] = static_cast<long>(fullscreenState_);
  event.xclient.data.l[3] = 1;  // asked for by the program itself
  // Sent to the root with these two masks because that is where the manager listens; the window's
  // own client would otherwise be the only one to see it.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool XFullscreen::Current() {
  if (display_ == nullptr) return false;
  if (!ManagerDoesIt()) return selfFull_;
  // Read from the server on each call. Right after Set it may still give the old state, until the
  // manager has acted on the message.
  return ListHolds(display_, window_, state_, fullscreenState_);
}

void XFullscreen::Set(bool fullscreen) {
  if (display_ == nullptr) return;
  if (ManagerDoesIt()) {
    AskManager(fullscreen);
  } else if (fullscreen && !selfFull_) {
    // Entered only when not yet full: a second pass would store the screen's own size in windowed_
    // and lose the way back.
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display_, window_, &root, &x, &y, &width, &height, &border, &depth);
    // Where the window is on the screen, not in a frame the manager may have put around it.
    XTranslateCoordinates(display_, window_, root, 0, 0, &x, &y, &child);
    // The right and bottom edges are inclusive: a 640 by 480 window at 100, 50 is kept as 100, 50,
    // 739, 529, and the way back adds the 1 again to get 640 by 480.
    windowed_ = {x, y, x + static_cast<int>(width) - 1, y + static_cast<int>(height) - 1};
    Screen* screen = DefaultScreenOfDisplay(display_);
    XMoveResizeWindow(display_, window_, 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
                      static_cast<unsigned>(HeightOfScreen(screen)));
    // No manager is there to put a full screen window above the others.
    XRaiseWindow(display_, window_);
    selfFull_ = true;
  } else if (!fullscreen && selfFull_) {
    XMoveResizeWindow(display_, window_, windowed_.left, windowed_.top,
                      static_cast<unsigned>(windowed_.right - windowed_.left + 1),
                      static_cast<unsigned>(windowed_.bottom - windowed_.top + 1));
    selfFull_ = false;
  }
  XFlush(display_);
}

}  // namespace olt
