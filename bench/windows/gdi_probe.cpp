// The least a Windows program can do to show olt's picture: plain Win32 and GDI, nothing else.
//   gdi_probe.exe SCALE FRAME [FRAME...]
// Each FRAME is 640 x 480 bytes of colour numbers (0 to 15), as bench/x11/limit_probe reads.
// The probe opens a window titled "limit" whose client area is SCALE x 640 x 480, shows the first
// frame, paints again whatever is exposed, and answers each key press by painting only the
// region in which the next frame (in turn, from the second on) differs from the one shown (each
// step's region is found once). It
// ends when its window is closed. bench/windows_run measures it beside olt.exe under Wine.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "probe_frames.h"

namespace {

using namespace probe_frames;

struct Probe {
  int scale = 1;
  std::vector<Frame> frames;
  std::vector<std::optional<Box>> steps;  // the changed box of each step, found at its first key
  size_t shown = 0;
  uint32_t* pixels = nullptr;  // the DIB section, top row first, 0xRRGGBB
  HDC memory = nullptr;
} probe;

void Paint(const Frame& frame, const Box& r) {
  const int s = probe.scale;
  const int pitch = kWidth * s;
  for (int y = r.top; y <= r.bottom; ++y) {
    uint32_t* row = probe.pixels + y * s * pitch;
    for (int x = r.left; x <= r.right; ++x) {
      std::fill_n(row + x * s, s, kPalette[frame[y * kWidth + x]]);
    }
    for (int copy = 1; copy < s; ++copy) {
      std::copy_n(row + r.left * s, (r.right - r.left + 1) * s, row + copy * pitch);
    }
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const RECT& r = paint.rcPaint;
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, probe.memory, r.left, r.top,
             SRCCOPY);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_KEYDOWN: {
      if (probe.frames.size() < 2) return 0;
      const size_t next = probe.shown + 1 < probe.frames.size() ? probe.shown + 1 : 1;
      std::optional<Box>& step = probe.steps[probe.shown];
      if (!step) step = Changed(probe.frames[probe.shown], probe.frames[next]);
      const Box r = *step;
      probe.shown = next;
      if (r.Empty()) return 0;
      Paint(probe.frames[probe.shown], r);
      const int s = probe.scale;
      const RECT dirty{r.left * s, r.top * s, (r.right + 1) * s, (r.bottom + 1) * s};
      InvalidateRect(window, &dirty, FALSE);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  probe.scale = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (probe.scale < 1 || probe.scale > 8) {
    std::fprintf(stderr, "usage: gdi_probe SCALE FRAME [FRAME...]\n");
    return 2;
  }
  probe.frames.resize(argc - 2);
  probe.steps.resize(argc - 2);
  for (int i = 2; i < argc; ++i) {
    if (!ReadFrame(argv[i], probe.frames[i - 2])) {
      std::fprintf(stderr, "gdi_probe: %s is no 640 x 480 frame of colour numbers\n", argv[i]);
      return 2;
    }
  }
  const int width = kWidth * probe.scale, height = kHeight * probe.scale;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return 1;
  probe.pixels = static_cast<uint32_t*>(bits);
  probe.memory = CreateCompatibleDC(nullptr);
  SelectObject(probe.memory, bitmap);
  Paint(probe.frames[0], {0, 0, kWidth - 1, kHeight - 1});

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"limit";  // no background brush: nothing is painted before it
  RegisterClassW(&windowClass);
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowW(L"limit", L"limit", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
