// Starts a program under the X server of $DISPLAY and reports when its window appeared and when
// its first picture was on screen, from the server's own Damage events:
//   first_frame QUIET_MS WATCH_MS [--match FRAME SCALE] -- PROGRAM [ARGS...]
// Prints one line of milliseconds since exec:
//   mapped=M first_drawing=F drawn=D settled=S drawings=N covered=C [matched=T]
// drawn: the end of the first burst of drawing, the last damage before QUIET_MS without any;
// settled: the last damage within WATCH_MS after mapping; covered: the share of the window
// that the first burst painted; matched (with --match): the first drawing after which the window
// holds FRAME (640 x 480 colour numbers) at SCALE somewhere inside it (a frame the program
// draws itself may surround it), or -1. No window manager is assumed (top-level windows are
// children of the root). The program is ended with SIGTERM after WATCH_MS.
//
// One Damage object watches the root window from before the program starts, and its reports
// are clipped to the program's window once that is mapped. A Damage object made only when the
// window appears would report the whole window as damaged when it is made, after the map,
// and that report would count as the program's first drawing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr unsigned long kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Expected {
  std::vector<unsigned char> frame;  // empty: nothing to match
  int scale = 1;
};

bool ReadFrame(const char* path, std::vector<unsigned char>& frame) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  frame.resize(kWidth * kHeight);
  const bool whole = std::fread(frame.data(), 1, frame.size(), file) == frame.size();
  std::fclose(file);
  return whole;
}

bool HoldsAt(XImage* image, const Expected& e, int left, int top) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const unsigned long pixel =
          XGetPixel(image, left + x * e.scale, top + y * e.scale) & 0xFFFFFF;
      if (pixel != kPalette[e.frame[y * kWidth + x]]) return false;
    }
  }
  return true;
}

// Whether the window shows the expected picture at any place inside it.
bool Shows(Display* display, Window window, int width, int height, const Expected& e) {
  const int pictureWidth = kWidth * e.scale, pictureHeight = kHeight * e.scale;
  if (width < pictureWidth || height < pictureHeight) return false;
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int top = 0; !found && top + pictureHeight <= height; ++top) {
    for (int left = 0; !found && left + pictureWidth <= width; ++left) {
      found = HoldsAt(image, e, left, top);
    }
  }
  XDestroyImage(image);
  return found;
}

struct Drawing {
  double at;
  long area;
};

}  // namespace

int main(int argc, char** argv) {
  Expected expected;
  int program = 4;
  if (argc >= 7 && std::strcmp(argv[3], "--match") == 0) {
    expected.scale = std::atoi(argv[5]);
    if (!ReadFrame(argv[4], expected.frame) || expected.scale < 1) {
      std::fprintf(stderr, "first_frame: %s is no 640 x 480 frame, or %s no scale\n", argv[4],
                   argv[5]);
      return 2;
    }
    program = 7;
  }
  if (argc < program + 1 || std::strcmp(argv[program - 1], "--") != 0) {
    std::fprintf(
        stderr,
        "usage: first_frame QUIET_MS WATCH_MS [--match FRAME SCALE] -- PROGRAM [ARGS...]\n");
    return 2;
  }
  const double quietMs = std::atof(argv[1]);
  const double watchMs = std::atof(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "first_frame: the X server has no Damage extension\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);
  // The report of the damage made so far belongs to no program of ours.
  for (XEvent stale; XPending(display) > 0;) XNextEvent(display, &stale);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[program], argv + program);
    std::perror("first_frame: exec");
    _exit(127);
  }

  std::set<Window> topLevel;
  Window shown = 0;
  int shownX = 0, shownY = 0, shownWidth = 0, shownHeight = 0;
  double mappedAt = -1;
  double matchedAt = -1;
  std::vector<Drawing> drawings;
  bool pendingMatch = false;
  const int fd = ConnectionNumber(display);
  while (true) {
    const double now = MsSince(start);
    if (mappedAt >= 0 && now > mappedAt + watchMs) break;
    if (now > 30000) break;  // never mapped
    if (XPending(display) == 0) {
      if (pendingMatch) {
        pendingMatch = false;
        const double drawnAt = drawings.back().at;
        if (Shows(display, shown, shownWidth, shownHeight, expected)) matchedAt = drawnAt;
        continue;
      }
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, 5);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      topLevel.insert(event.xcreatewindow.window);
    } else if (event.type == MapNotify && shown == 0 && topLevel.count(event.xmap.window)) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xmap.window, &attributes) &&
          attributes.c_class == InputOutput && attributes.width > 1 && attributes.height > 1) {
        shown = event.xmap.window;
        shownX = attributes.x + attributes.border_width;
        shownY = attributes.y + attributes.border_width;
        shownWidth = attributes.width;
        shownHeight = attributes.height;
        mappedAt = MsSince(start);
      }
    } else if (event.type == damageEvent + XDamageNotify && shown != 0) {
      // Root coordinates, clipped to the program's window.
      const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
      const long width =
          std::min(area.x + area.width, shownX + shownWidth) - std::max<long>(area.x, shownX);
      const long height =
          std::min(area.y + area.height, shownY + shownHeight) - std::max<long>(area.y, shownY);
      if (width > 0 && height > 0) {
        drawings.push_back({MsSince(start), width * height});
        // Only once the burst it belongs to is over: the picture is read when it stands still.
        if (!expected.frame.empty() && matchedAt < 0) pendingMatch = true;
      }
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (mappedAt < 0 || drawings.empty()) {
    std::fprintf(stderr, "first_frame: %s\n",
                 mappedAt < 0 ? "no window was mapped" : "nothing drawn");
    return 1;
  }
  size_t burstEnd = 0;
  long burstArea = drawings[0].area;
  while (burstEnd + 1 < drawings.size() &&
         drawings[burstEnd + 1].at - drawings[burstEnd].at < quietMs) {
    ++burstEnd;
    burstArea += drawings[burstEnd].area;
  }
  double settled = drawings[0].at;
  for (const Drawing& d : drawings) {
    if (d.at <= mappedAt + watchMs) settled = d.at;
  }
  const double covered = std::min(1.0, double(burstArea) / (double(shownWidth) * shownHeight));
  std::printf("mapped=%.2f first_drawing=%.2f drawn=%.2f settled=%.2f drawings=%zu covered=%.2f",
              mappedAt, drawings[0].at, drawings[burstEnd].at, settled, drawings.size(), covered);
  if (!expected.frame.empty()) std::printf(" matched=%.2f", matchedAt);
  std::printf("\n");
  XCloseDisplay(display);
  return 0;
}
