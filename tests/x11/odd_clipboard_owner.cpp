// Takes the CLIPBOARD selection and answers requests for it as a faulty or slow program would:
//   odd_clipboard_owner other-property   names the requestor's WM_NAME as the answer's property
//   odd_clipboard_owner refuse-flood     refuses every request as if UTF8_STRING had been asked,
//                                        and sends one such refusal more for each
//   odd_clipboard_owner late MS TEXT     answers with TEXT after MS milliseconds
//   odd_clipboard_owner typed TYPE TEXT  answers every request with TEXT as a property of the type
//                                        TYPE (8-bit items), whatever was asked for: what a paste
//                                        must not type
// Prints "owner" once it owns the selection, then "requests N" after every request it gets.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "other-property" && mode != "refuse-flood" &&
      !((mode == "late" || mode == "typed") && argc == 4)) {
    std::fprintf(stderr,
                 "usage: odd_clipboard_owner other-property|refuse-flood|late MS TEXT|"
                 "typed TYPE TEXT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "odd_clipboard_owner: cannot open the display\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) {
    std::fprintf(stderr, "odd_clipboard_owner: the selection cannot be taken\n");
    return 1;
  }
  std::printf("owner\n");
  std::fflush(stdout);
  long requests = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != SelectionRequest) continue;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    std::printf("requests %ld\n", ++requests);
    std::fflush(stdout);
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (mode == "other-property") {
      reply.property = XA_WM_NAME;
    } else if (mode == "refuse-flood") {
      reply.target = utf8;
      XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    } else if (mode == "typed") {
      reply.property = request.property == None ? request.target : request.property;
      XChangeProperty(display, request.requestor, reply.property,
                      XInternAtom(display, argv[2], False), 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(argv[3]),
                      static_cast<int>(std::strlen(argv[3])));
    } else {
      usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
      const char* text = argv[3];
      XChangeProperty(display, request.requestor, request.property, request.target, 8,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(text),
                      static_cast<int>(std::strlen(text)));
      reply.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }
}
