// Takes the CLIPBOARD selection and never answers a request for it, as a hung program would:
// a paste asked of it must not hang the asking window.
//   silent_clipboard_owner   (prints "owner" once it owns the selection, then sleeps)
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "silent_clipboard_owner: cannot open the display\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) {
    std::fprintf(stderr, "silent_clipboard_owner: the selection cannot be taken\n");
    return 1;
  }
  std::printf("owner\n");
  std::fflush(stdout);
  // The requests queue up unread until the test ends this program.
  for (;;) pause();
}
