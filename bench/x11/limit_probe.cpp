// The least a program can do to show olt's picture: plain Xlib and MIT-SHM, nothing else.
//   limit_probe SCALE FRAME [FRAME...]
// Each FRAME is 640 x 480 bytes of colour numbers (0 to 15). The probe opens a window titled
// "limit" at SCALE x 640 x 480, puts the first frame on it, puts again whatever is exposed,
// and answers each key press by painting and putting only the region in which the next frame
// (in turn, from the second on) differs from the one shown (each step's region is found once). It
// ends when its window is closed or on a signal. bench/run measures it beside olt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "probe_frames.h"

namespace {

using namespace probe_frames;

// The default visual is taken to be 24-bit TrueColor, 0xRRGGBB, as on every X server the
// benchmark runs on.
void Paint(const Frame& frame, const Box& r, int scale, XImage* image) {
  auto* pixels = reinterpret_cast<uint32_t*>(image->data);
  const int pitch = image->bytes_per_line / 4;
  for (int y = r.top; y <= r.bottom; ++y) {
    uint32_t* row = pixels + y * scale * pitch;
    for (int x = r.left; x <= r.right; ++x) {
      std::fill_n(row + x * scale, scale, kPalette[frame[y * kWidth + x]]);
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(row + r.left * scale, (r.right - r.left + 1) * scale, row + copy * pitch);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: limit_probe SCALE FRAME [FRAME...]\n");
    return 2;
  }
  std::vector<Frame> frames(argc - 2);
  for (int i = 2; i < argc; ++i) {
    if (!ReadFrame(argv[i], frames[i - 2])) {
      std::fprintf(stderr, "limit_probe: %s is no 640 x 480 frame of colour numbers\n", argv[i]);
      return 2;
    }
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "limit_probe: cannot open the display\n");
    return 1;
  }
  if (!XShmQueryExtension(display)) {
    std::fprintf(stderr, "limit_probe: the X server has no MIT-SHM\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = kWidth * scale, height = kHeight * scale;
  // No background: the server paints nothing of its own before the picture.
  XSetWindowAttributes attributes{};
  attributes.event_mask = ExposureMask | KeyPressMask;
  const Window window =
      XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWEventMask, &attributes);
  XStoreName(display, window, "limit");
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);

  XShmSegmentInfo segment{};
  XImage* image =
      XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                      ZPixmap, nullptr, &segment, width, height);
  segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * height, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  XShmAttach(display, &segment);
  XMapWindow(display, window);
  XFlush(display);
  Paint(frames[0], {0, 0, kWidth - 1, kHeight - 1}, scale, image);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);  // attached: gone once both sides have detached
  const GC gc = DefaultGC(display, screen);

  // The changed box of each step from one frame to the next, found at its first key.
  std::vector<std::optional<Box>> steps(frames.size());
  size_t shown = 0;
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose) {
      const XExposeEvent& e = event.xexpose;
      XShmPutImage(display, window, gc, image, e.x, e.y, e.x, e.y, e.width, e.height, False);
      XFlush(display);
    } else if (event.type == KeyPress && frames.size() > 1) {
      const size_t next = shown + 1 < frames.size() ? shown + 1 : 1;
      if (!steps[shown]) steps[shown] = Changed(frames[shown], frames[next]);
      const Box r = *steps[shown];
      shown = next;
      if (r.Empty()) continue;
      Paint(frames[shown], r, scale, image);
      XShmPutImage(display, window, gc, image, r.left * scale, r.top * scale, r.left * scale,
                   r.top * scale, (r.right - r.left + 1) * scale, (r.bottom - r.top + 1) * scale,
                   False);
      XFlush(display);
    } else if (event.type == ClientMessage &&
               static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      break;
    }
  }
  XCloseDisplay(display);
  return 0;
}
