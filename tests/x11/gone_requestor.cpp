// Asks the owner of CLIPBOARD for its text on behalf of a window that is gone by the time the
// answer comes, as a program that quits at once after asking does: the owner's answer then
// fails on the server.
//   gone_requestor
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "gone_requestor: cannot open the display\n");
    return 1;
  }
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Window owner = XGetSelectionOwner(display, clipboard);
  if (owner == None) {
    std::fprintf(stderr, "gone_requestor: nothing owns CLIPBOARD\n");
    return 1;
  }
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);
  XEvent event{};
  event.xselectionrequest.type = SelectionRequest;
  event.xselectionrequest.owner = owner;
  event.xselectionrequest.requestor = gone;
  event.xselectionrequest.selection = clipboard;
  event.xselectionrequest.target = XInternAtom(display, "UTF8_STRING", False);
  event.xselectionrequest.property = XInternAtom(display, "GONE_REQUESTOR", False);
  event.xselectionrequest.time = CurrentTime;
  XSendEvent(display, owner, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
