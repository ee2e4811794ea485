// A small window with olt's window-manager hints, for window_hints_test.sh. It maps the
// window, prints its id, and answers _NET_WM_PING as the program's windows do until it is
// stopped. With "ping", it first pings its own window from a second connection, as a window
// manager does, and fails (status 1) unless the answer reaches the root window.
#include <poll.h>

#include <cstdio>
#include <cstring>

#include "backends/xlib/window_hints.h"

namespace {

bool AwaitPingAnswer(Display* manager, Display* client, Window window, Atom protocols, Atom ping) {
  const Window root = DefaultRootWindow(manager);
  XSelectInput(manager, root, SubstructureNotifyMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = protocols;
  request.xclient.format = 32;
  request.xclient.data.l[0] = static_cast<long>(ping);
  request.xclient.data.l[1] = 4242;  // the timestamp that must come back
  request.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(manager, window, False, NoEventMask, &request);
  XFlush(manager);
  for (int round = 0; round < 50; ++round) {
    while (XPending(client) > 0) {
      XEvent event;
      XNextEvent(client, &event);
      olt::AnswerPing(client, event);
    }
    while (XPending(manager) > 0) {
      XEvent event;
      XNextEvent(manager, &event);
      if (event.type == ClientMessage && event.xclient.window == root &&
          static_cast<Atom>(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == 4242 &&
          static_cast<Window>(event.xclient.data.l[2]) == window) {
        return true;
      }
    }
    pollfd fds[2] = {{ConnectionNumber(client), POLLIN, 0}, {ConnectionNumber(manager), POLLIN, 0}};
    poll(fds, 2, 100);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_hints_probe: no display\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 48, 0, 0, 0);
  // As SDL does before olt's hints: a protocol of its own, which must stay.
  Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
  XSetWMProtocols(display, window, &takeFocus, 1);
  olt::SetWindowHints(display, window);
  XMapWindow(display, window);
  XSync(display, False);
  if (argc > 1 && std::strcmp(argv[1], "ping") == 0) {
    Display* manager = XOpenDisplay(nullptr);
    const bool answered =
        manager != nullptr &&
        AwaitPingAnswer(manager, display, window, XInternAtom(display, "WM_PROTOCOLS", False),
                        XInternAtom(display, "_NET_WM_PING", False));
    if (!answered) {
      std::fprintf(stderr, "window_hints_probe: the ping was not answered\n");
      return 1;
    }
  }
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    olt::AnswerPing(display, event);
  }
}
