#include "backends/win32/window_backend.h"

#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include <algorithm>
#include <ctime>
#include <deque>

#include "backends/win32/win32_keys.h"
#include "backends/window/clock_seed.h"
#include "backends/window/frame_scaling.h"
#include "platform/draw/palette.h"
#include "platform/program_exit.h"

namespace olt {

namespace {

constexpr wchar_t kClassName[] = L"olt";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// The frame as an 8-bit top-down DIB with the sixteen colours as its colour table.
struct IndexedBitmapInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colours[16];
};

IndexedBitmapInfo MakeBitmapInfo() {
  IndexedBitmapInfo info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = Framebuffer::kWidth;
  info.header.biHeight = -Framebuffer::kHeight;  // negative: the first row is the top
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = 16;
  for (uint8_t i = 0; i < 16; ++i) {
    const Rgb rgb = RgbOf(i);
    info.colours[i] = RGBQUAD{rgb.blue, rgb.green, rgb.red, 0};
  }
  return info;
}

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

class Win32WindowBackend : public Backend {
 public:
  explicit Win32WindowBackend(const WindowOptions& options)
      : options_(options), bitmapInfo_(MakeBitmapInfo()) {}
  ~Win32WindowBackend() override { CloseSurface(); }

  bool OpenSurface() override;
  void CloseSurface() override;
  void Present(const Framebuffer& frame) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  uint32_t RandomSeed() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleKeyDown(WPARAM wParam, LPARAM lParam);
  void Paint();
  void ToggleFullscreen();
  int StartScale(const RECT& work) const;
  // Dispatches one message; a close seen in the window procedure ends the run here, outside
  // it, so that no exception crosses user32.
  void Dispatch(const MSG& message);
  void EndIfClosed() const;

  WindowOptions options_;
  IndexedBitmapInfo bitmapInfo_;
  HWND window_ = nullptr;
  bool timerPeriodSet_ = false;
  Framebuffer frame_;  // what the window shows
  bool haveFrame_ = false;
  std::deque<Key> keys_;
  bool closed_ = false;
  bool fullscreen_ = false;
  RECT windowedRect_{};  // where the window was before it went full screen
};

bool Win32WindowBackend::OpenSurface() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  // A second run in the same process finds the class registered already.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  // The desktop without the taskbar; the window opens in its middle.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int scale = StartScale(work);
  RECT frame{0, 0, Framebuffer::kWidth * scale, Framebuffer::kHeight * scale};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  window_ = CreateWindowExW(0, kClassName, L"OLT", kWindowStyle,
                            std::max<int>(work.left, (work.left + work.right - width) / 2),
                            std::max<int>(work.top, (work.top + work.bottom - height) / 2), width,
                            height, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return false;
  // Delay's waits wake on time to the millisecond, so the opening picture keeps its pace.
  timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  closed_ = false;
  ShowWindow(window_, SW_SHOWNORMAL);
  if (options_.fullscreen) ToggleFullscreen();
  SetForegroundWindow(window_);
  return true;
}

void Win32WindowBackend::CloseSurface() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
  if (timerPeriodSet_) timeEndPeriod(1);
  timerPeriodSet_ = false;
  haveFrame_ = false;
  fullscreen_ = false;
  keys_.clear();
}

// The largest scale at which the framed window fits the work area.
int Win32WindowBackend::StartScale(const RECT& work) const {
  if (options_.scale > 0) return options_.scale;
  RECT border{0, 0, 0, 0};
  AdjustWindowRectEx(&border, kWindowStyle, FALSE, 0);
  return LargestScale((work.right - work.left) - (border.right - border.left),
                      (work.bottom - work.top) - (border.bottom - border.top));
}

LRESULT CALLBACK Win32WindowBackend::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32WindowBackend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32WindowBackend::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE: closed_ = true; return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_SIZE: InvalidateRect(window_, nullptr, FALSE); return 0;
    case WM_GETMINMAXINFO: {
      if (fullscreen_) break;
      RECT frame{0, 0, Framebuffer::kWidth, Framebuffer::kHeight};
      AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_KEYDOWN: HandleKeyDown(wParam, lParam); return 0;
    // F10 and every key with Alt come as system keys: handled here, they never open the
    // window menu. Alt+F4 still closes the window, through the default handling.
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4) break;
      HandleKeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_CHAR:
      if (const auto key = KeyFromChar(static_cast<unsigned>(wParam))) keys_.push_back(*key);
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32WindowBackend::HandleKeyDown(WPARAM wParam, LPARAM lParam) {
  const auto virtualKey = static_cast<unsigned>(wParam);
  const bool alt = (HIWORD(lParam) & KF_ALTDOWN) != 0;
  if (IsFullscreenToggle(virtualKey, alt)) {
    if ((HIWORD(lParam) & KF_REPEAT) == 0) ToggleFullscreen();
    return;
  }
  if (const auto key = KeyFromVirtualKey(virtualKey, Held(VK_CONTROL), alt)) keys_.push_back(*key);
}

// Full screen is a borderless window over the whole monitor; leaving it gives back the frame
// and the place the window had.
void Win32WindowBackend::ToggleFullscreen() {
  if (!fullscreen_) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    GetWindowRect(window_, &windowedRect_);
    fullscreen_ = true;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  } else {
    fullscreen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowStyle | WS_VISIBLE);
    const RECT& area = windowedRect_;
    SetWindowPos(window_, HWND_NOTOPMOST, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

// The whole picture is stretched at its placement and the paint clips it to what needs
// repainting: a source rectangle smaller than the bitmap is drawn from the wrong rows by some
// GDIs (Wine's among them).
void Win32WindowBackend::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  const Placement place = FitPicture(client.right, client.bottom);
  const int width = Framebuffer::kWidth * place.scale;
  const int height = Framebuffer::kHeight * place.scale;
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT borders[] = {
      {0, 0, client.right, place.y},
      {0, place.y + height, client.right, client.bottom},
      {0, place.y, place.x, place.y + height},
      {place.x + width, place.y, client.right, place.y + height},
  };
  for (const RECT& border : borders) {
    if (border.right > border.left && border.bottom > border.top) FillRect(dc, &border, black);
  }
  if (haveFrame_) {
    StretchDIBits(dc, place.x, place.y, width, height, 0, 0, Framebuffer::kWidth,
                  Framebuffer::kHeight, frame_.pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&bitmapInfo_), DIB_RGB_COLORS, SRCCOPY);
  } else {
    const RECT picture{place.x, place.y, place.x + width, place.y + height};
    FillRect(dc, &picture, black);
  }
  EndPaint(window_, &paint);
}

// Only the window pixels over what changed are invalidated and painted.
void Win32WindowBackend::Present(const Framebuffer& frame) {
  if (window_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  if (!haveFrame_) {
    frame_ = frame;
    haveFrame_ = true;
    InvalidateRect(window_, nullptr, FALSE);
  } else {
    const Rect changed = ChangedRegion(frame_, frame);
    if (changed.IsEmpty()) return;
    frame_ = frame;
    const Rect covered =
        WindowRegion(changed, FitPicture(client.right, client.bottom), client.right, client.bottom);
    if (covered.IsEmpty()) return;
    const RECT dirty{covered.left, covered.top, covered.right + 1, covered.bottom + 1};
    InvalidateRect(window_, &dirty, FALSE);
  }
  UpdateWindow(window_);
}

void Win32WindowBackend::Dispatch(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
  EndIfClosed();
}

void Win32WindowBackend::EndIfClosed() const {
  if (closed_) throw ProgramExit{ExitStatus::kEnded};
}

Key Win32WindowBackend::WaitKey() {
  EndIfClosed();
  while (keys_.empty()) {
    MSG message;
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) throw ProgramExit{ExitStatus::kEnded};  // WM_QUIT
    if (got == -1) {
      ::Sleep(10);  // the queue failed; try again without spinning
      continue;
    }
    Dispatch(message);
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool Win32WindowBackend::KeyWaiting() {
  EndIfClosed();
  MSG message;
  while (keys_.empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) throw ProgramExit{ExitStatus::kEnded};
    Dispatch(message);
  }
  return !keys_.empty();
}

// Messages are served while sleeping, so the picture is repainted and a close ends the run;
// the wait itself costs no CPU.
void Win32WindowBackend::Sleep(int milliseconds) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const LONGLONG ticks = frequency.QuadPart * std::max(0, milliseconds) / 1000;
  MSG message;
  while (true) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) throw ProgramExit{ExitStatus::kEnded};
      Dispatch(message);
    }
    QueryPerformanceCounter(&now);
    const LONGLONG left = ticks - (now.QuadPart - start.QuadPart);
    if (left <= 0) break;
    const auto wait =
        static_cast<DWORD>((left * 1000 + frequency.QuadPart - 1) / frequency.QuadPart);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

uint32_t Win32WindowBackend::RandomSeed() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return ClockSeed(static_cast<uint64_t>(counter.QuadPart));
}

}  // namespace

std::unique_ptr<Backend> MakeWin32WindowBackend(const WindowOptions& options) {
  return std::make_unique<Win32WindowBackend>(options);
}

}  // namespace olt
