// The floor under olt's first picture on X: connect, create and map a window titled "floor",
// and put olt's first picture on it at once, built in (no frame file read, no wait for an
// Expose). Exposures are put again; it ends when its window is closed or on a signal.
//   floor_program SCALE
// bench/run times its first picture beside olt's and the probe's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "x11/first_picture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Every pixel is painted, black ones too, as olt and the probe paint theirs (a fresh segment
// reads as black, but its pages are first touched here, as theirs are). The visual is taken to
// be 24-bit TrueColor, 0xRRGGBB, as on every X server the benchmark runs on.
void Paint(int scale, XImage* image) {
  auto* pixels = reinterpret_cast<uint32_t*>(image->data);
  const int pitch = image->bytes_per_line / 4;
  std::fill_n(pixels, static_cast<size_t>(pitch) * kHeight * scale, kPalette[0]);
  for (size_t i = 0; i < kFirstPicturePixels; ++i) {
    const FirstPicturePixel& p = kFirstPicture[i];
    for (int dy = 0; dy < scale; ++dy) {
      std::fill_n(pixels + (p.y * scale + dy) * pitch + p.x * scale, scale, kPalette[p.color]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 2 ? std::atoi(argv[1]) : 0;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "usage: floor_program SCALE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "floor_program: cannot open the display\n");
    return 1;
  }
  if (!XShmQueryExtension(display)) {
    std::fprintf(stderr, "floor_program: the X server has no MIT-SHM\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = kWidth * scale, height = kHeight * scale;
  XSetWindowAttributes attributes{};
  attributes.event_mask = ExposureMask;
  const Window window =
      XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWEventMask, &attributes);
  XStoreName(display, window, "floor");
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);

  XShmSegmentInfo segment{};
  XImage* image =
      XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                      ZPixmap, nullptr, &segment, width, height);
  segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * height, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  XShmAttach(display, &segment);
  Paint(scale, image);
  XMapWindow(display, window);
  const GC gc = DefaultGC(display, screen);
  // Requests are carried out in order: the window is mapped when the picture arrives.
  XShmPutImage(display, window, gc, image, 0, 0, 0, 0, width, height, False);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);  // attached: gone once both sides have detached

  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose) {
      const XExposeEvent& e = event.xexpose;
      XShmPutImage(display, window, gc, image, e.x, e.y, e.x, e.y, e.width, e.height, False);
      XFlush(display);
    } else if (event.type == ClientMessage &&
               static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      break;
    }
  }
  XCloseDisplay(display);
  return 0;
}
