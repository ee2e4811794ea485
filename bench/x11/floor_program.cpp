// The floor under olt's first picture on X: connect, create and map a window titled "floor",
// and put olt's first picture on it at once, built in (no frame file read, no wait for an
// Expose). Exposures are put again; it ends when its window is closed or on a signal.
//   floor_program SCALE [band]
// With band, the window's background is black and only the lit band is painted and put: the
// rows from the first to the last that hold a pixel other than black, as olt puts its first
// picture. bench/run times its first picture beside olt's and the probe's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "x11/first_picture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The window rows from the first to the last that hold a lit pixel, end excluded.
struct Band {
  int top, bottom;
};

Band LitBand(int scale) {
  Band band{kHeight, 0};
  for (size_t i = 0; i < kFirstPicturePixels; ++i) {
    band.top = std::min<int>(band.top, kFirstPicture[i].y);
    band.bottom = std::max<int>(band.bottom, kFirstPicture[i].y + 1);
  }
  if (band.top >= band.bottom) return {0, 0};
  return {band.top * scale, band.bottom * scale};
}

// Every pixel of the rows is painted, black ones too, as olt and the probe paint theirs (a
// fresh segment reads as black, but its pages are first touched here, as theirs are). The
// visual is taken to be 24-bit TrueColor, 0xRRGGBB, as on every X server the benchmark runs on.
void Paint(int scale, const Band& rows, XImage* image) {
  auto* pixels = reinterpret_cast<uint32_t*>(image->data);
  const int pitch = image->bytes_per_line / 4;
  std::fill(pixels + static_cast<size_t>(pitch) * rows.top,
            pixels + static_cast<size_t>(pitch) * rows.bottom, kPalette[0]);
  for (size_t i = 0; i < kFirstPicturePixels; ++i) {
    const FirstPicturePixel& p = kFirstPicture[i];
    for (int dy = 0; dy < scale; ++dy) {
      std::fill_n(pixels + (p.y * scale + dy) * pitch + p.x * scale, scale, kPalette[p.color]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc == 2 || argc == 3 ? std::atoi(argv[1]) : 0;
  const bool bandOnly = argc == 3 && std::string_view(argv[2]) == "band";
  if (scale < 1 || scale > 8 || (argc == 3 && !bandOnly)) {
    std::fprintf(stderr, "usage: floor_program SCALE [band]\n");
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
  attributes.background_pixel = kPalette[0];
  const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                      CopyFromParent, InputOutput, CopyFromParent,
                                      CWEventMask | (bandOnly ? CWBackPixel : 0), &attributes);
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
  const Band rows = bandOnly ? LitBand(scale) : Band{0, height};
  Paint(scale, rows, image);
  XMapWindow(display, window);
  const GC gc = DefaultGC(display, screen);
  // Requests are carried out in order: the window is mapped when the picture arrives.
  XShmPutImage(display, window, gc, image, 0, rows.top, 0, rows.top, width, rows.bottom - rows.top,
               False);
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
