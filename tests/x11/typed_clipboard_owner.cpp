// Takes the CLIPBOARD selection and answers every request for it with TEXT as a property of the
// type TYPE (8-bit items), whatever was asked for: an owner that sends what was not asked for,
// which a paste must not type.
//   typed_clipboard_owner TYPE TEXT   (prints "owner" once it owns the selection)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: typed_clipboard_owner TYPE TEXT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "typed_clipboard_owner: cannot open the display\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom type = XInternAtom(display, argv[1], False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) {
    std::fprintf(stderr, "typed_clipboard_owner: the selection cannot be taken\n");
    return 1;
  }
  std::printf("owner\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != SelectionRequest) continue;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property == None ? request.target : request.property;
    XChangeProperty(display, request.requestor, reply.property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(argv[2]),
                    static_cast<int>(std::strlen(argv[2])));
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }
}
