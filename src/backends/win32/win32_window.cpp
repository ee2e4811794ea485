// The Windows window (linked into olt.exe): Win32 and GDI under the window shell. Implements
// the picture through a DIB section painted at once through the window's DC, keys from
// WM_KEYDOWN and WM_CHAR (Ctrl letters by virtual key, which names the key's place), the
// clipboard as CF_UNICODETEXT (a paste of at most 64 KiB), presses with the system's
// double-click time and the wheel, and full screen by the window itself. Needs user32, gdi32
// and winmm (for a fine timer).

#include <windows.h>
// After windows.h, which they need.
#include <timeapi.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "backends/win32/win32_keys.h"
#include "backends/win32/window_backend.h"
#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "backends/window/window_shell.h"
#include "platform/draw/palette.h"
#include "platform/input.h"

namespace olt {

namespace {

constexpr wchar_t kClassName[] = L"olt";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

// The sixteen colours as a 32-bit top-down DIB holds them: blue in the lowest byte.
constexpr std::array<uint32_t, 16> DibColours() {
  std::array<uint32_t, 16> colours{};
  for (uint8_t i = 0; i < colours.size(); ++i) {
    const Rgb rgb = RgbOf(i);
    colours[i] = uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue;
  }
  return colours;
}
constexpr std::array<uint32_t, 16> kDibColours = DibColours();

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// A GDI window whose picture the shell paints into a 32-bit bitmap of the client area's size;
// a paint copies the part of it that needs painting.
class Win32Window : public NativeWindow {
 public:
  ~Win32Window() override { Close(); }

  bool Open(const WindowOptions& options) override;
  void Close() override;
  WindowCanvas Pixels() override;
  void Flush(const Rect& area) override;
  void PumpEvents(int timeoutMs, WindowEvents& events) override;
  void SetFullscreen(bool fullscreen) override;
  std::string Error() const override { return error_; }
  uint64_t ClockCounter() override;
  double NowMs() override;
  void SetClipboard(const std::string& utf8) override;
  void RequestPaste(bool primary) override;
  int DoubleClickMs() override { return static_cast<int>(GetDoubleClickTime()); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleKeyDown(WPARAM wParam, LPARAM lParam);
  void Paint();
  // Makes the window fill the monitor, or gives it back its frame and place; show adds
  // SWP_SHOWWINDOW once the window is shown.
  void PlaceFullscreen(bool fullscreen, UINT show);
  int StartScale(const WindowOptions& options, const RECT& work, UINT dpi) const;
  bool MakeBitmap(int width, int height);
  void FreeBitmap();
  // Dispatches one message; what the window procedure sees goes to the events being served.
  void Dispatch(const MSG& message);

  std::string error_;
  HWND window_ = nullptr;
  bool timerPeriodSet_ = false;
  WindowEvents* events_ = nullptr;  // while events are served
  bool fullscreen_ = false;
  bool shown_ = false;
  bool resizedMeanwhile_ = false;
  RECT windowedRect_{};  // where the window was before it went full screen
  // The bitmap the picture is painted in, selected into a memory DC for the paints.
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
  uint64_t generation_ = 0;
  // The clipboard's text read for a paste, handed over once the key that asked is served.
  std::optional<std::string> pasted_;
  WheelDistance wheel_;
  // The title bar's and Alt+Tab's icons, from the program's resources (none in a test program).
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
};

// The program's icon at a size the system asks for; null when the program has none.
HICON ProgramIcon(HINSTANCE instance, int sizeMetric, UINT dpi) {
  const int size = GetSystemMetricsForDpi(sizeMetric, dpi);
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// The frame's size around a client area at the given DPI.
RECT FrameAround(int width, int height, UINT dpi) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
  return frame;
}

std::wstring Utf16FromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (units <= 0) return {};
  std::wstring utf16(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), units);
  return utf16;
}

std::string Utf8FromUtf16(const wchar_t* utf16, size_t units) {
  if (units == 0) return {};
  const int count = static_cast<int>(units);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, count, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16, count, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

bool Win32Window::Open(const WindowOptions& options) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  // Per-monitor aware, the window takes the DPI of the monitor it opens on (the primary one,
  // before it has a place), and follows WM_DPICHANGED when it moves to another.
  const UINT dpi = GetDpiForSystem();
  bigIcon_ = ProgramIcon(instance, SM_CXICON, dpi);
  smallIcon_ = ProgramIcon(instance, SM_CXSMICON, dpi);
  windowClass.hIcon = bigIcon_;
  windowClass.hIconSm = smallIcon_;
  // A second run in the same process finds the class registered already.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    error_ = "no display could be opened: the window class cannot be registered";
    return false;
  }
  // The desktop without the taskbar; the window opens in its middle, never larger than it.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int scale = StartScale(options, work, dpi);
  const RECT frame = FrameAround(Framebuffer::kWidth * scale, Framebuffer::kHeight * scale, dpi);
  const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
  const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
  window_ = CreateWindowExW(0, kClassName, L"OLT", kWindowStyle,
                            std::max<int>(work.left, (work.left + work.right - width) / 2),
                            std::max<int>(work.top, (work.top + work.bottom - height) / 2), width,
                            height, nullptr, nullptr, instance, this);
  if (window_ == nullptr) {
    error_ = "no display could be opened: the window cannot be created";
    return false;
  }
  // The class's icons are its first window's; a second window in the process is told too.
  for (const auto& [which, icon] : {std::pair{ICON_BIG, bigIcon_}, {ICON_SMALL, smallIcon_}}) {
    if (icon != nullptr) SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
  // Delay's waits wake on time to the millisecond, so the opening picture keeps its pace.
  timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  // Shown with its first picture (see Flush), so that it never shows an empty frame first.
  if (options.fullscreen) PlaceFullscreen(true, 0);
  return true;
}

void Win32Window::Close() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  window_ = nullptr;
  shown_ = false;
  FreeBitmap();
  if (timerPeriodSet_) timeEndPeriod(1);
  timerPeriodSet_ = false;
  fullscreen_ = false;
  // Icons loaded by size are the program's to free (the class keeps no copy of its own).
  UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  for (HICON* icon : {&bigIcon_, &smallIcon_}) {
    if (*icon != nullptr) DestroyIcon(*icon);
    *icon = nullptr;
  }
}

// The largest scale at which the framed window fits the work area.
int Win32Window::StartScale(const WindowOptions& options, const RECT& work, UINT dpi) const {
  if (options.scale > 0) return options.scale;
  const RECT border = FrameAround(0, 0, dpi);
  return LargestScale((work.right - work.left) - (border.right - border.left),
                      (work.bottom - work.top) - (border.bottom - border.top));
}

bool Win32Window::MakeBitmap(int width, int height) {
  FreeBitmap();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the first row is the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr) return false;
  memory_ = CreateCompatibleDC(nullptr);
  if (memory_ == nullptr) {
    FreeBitmap();
    return false;
  }
  previousBitmap_ = SelectObject(memory_, bitmap_);
  bits_ = static_cast<uint32_t*>(bits);
  bitmapWidth_ = width;
  bitmapHeight_ = height;
  ++generation_;
  return true;
}

void Win32Window::FreeBitmap() {
  if (memory_ != nullptr) {
    SelectObject(memory_, previousBitmap_);
    DeleteDC(memory_);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  memory_ = nullptr;
  bitmap_ = nullptr;
  bits_ = nullptr;
  bitmapWidth_ = bitmapHeight_ = 0;
}

// The bitmap follows the client area's size: a new one is made when the window was resized.
WindowCanvas Win32Window::Pixels() {
  WindowCanvas canvas;
  if (window_ == nullptr) return canvas;
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return canvas;  // minimised
  if ((client.right != bitmapWidth_ || client.bottom != bitmapHeight_ || bits_ == nullptr) &&
      !MakeBitmap(client.right, client.bottom)) {
    return canvas;
  }
  canvas.pixels = bits_;
  canvas.pitch = bitmapWidth_;
  canvas.width = bitmapWidth_;
  canvas.height = bitmapHeight_;
  canvas.colours = kDibColours;
  canvas.black = kDibColours[0];
  canvas.generation = generation_;
  return canvas;
}

// CF_UNICODETEXT, which every program reads (and Windows makes the other text formats of),
// its lines ended with CR LF as Windows' text is.
void Win32Window::SetClipboard(const std::string& utf8) {
  if (window_ == nullptr || !OpenClipboard(window_)) return;
  const std::wstring utf16 = Utf16FromUtf8(WithCrLf(utf8));
  const size_t bytes = (utf16.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = EmptyClipboard() ? GlobalAlloc(GMEM_MOVEABLE, bytes) : nullptr;
  if (void* locked = memory != nullptr ? GlobalLock(memory) : nullptr) {
    std::copy(utf16.c_str(), utf16.c_str() + utf16.size() + 1, static_cast<wchar_t*>(locked));
    GlobalUnlock(memory);
    // Once set, the memory is the system's.
    if (SetClipboardData(CF_UNICODETEXT, memory) != nullptr) memory = nullptr;
  }
  if (memory != nullptr) GlobalFree(memory);
  CloseClipboard();
}

// The clipboard is read at once; a text longer than kLargestPaste is refused.
void Win32Window::RequestPaste(bool /*primary*/) {
  pasted_ = std::string();
  if (window_ == nullptr || !OpenClipboard(window_)) return;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Never read past the block, whether or not it ends in a 0.
      const size_t room = GlobalSize(data) / sizeof(wchar_t);
      const size_t units = std::find(text, text + room, L'\0') - text;
      if (units <= kLargestPaste) {
        std::string utf8 = Utf8FromUtf16(text, units);
        if (utf8.size() <= kLargestPaste) pasted_ = std::move(utf8);
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
}

void Win32Window::Flush(const Rect& area) {
  if (window_ == nullptr || area.IsEmpty()) return;
  GdiFlush();  // the shell wrote into the bitmap's memory behind GDI's back
  if (!shown_) {
    shown_ = true;
    ShowWindow(window_, fullscreen_ ? SW_SHOW : SW_SHOWNORMAL);
    SetForegroundWindow(window_);
  }
  // Copied at once rather than through an invalidated region and a paint message: under Wine
  // each of those is another call to its server, on every step of the opening picture.
  const HDC dc = memory_ == nullptr ? nullptr : GetDC(window_);
  if (dc == nullptr) return;
  BitBlt(dc, area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1, memory_,
         area.left, area.top, SRCCOPY);
  ReleaseDC(window_, dc);
}

void Win32Window::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window_, &paint);
  const RECT& area = paint.rcPaint;
  if (memory_ != nullptr) {
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory_,
           area.left, area.top, SRCCOPY);
  }
  // Outside the bitmap (none yet, or a window grown since) is black until the next paint.
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT right{bitmapWidth_, area.top, std::max(area.right, static_cast<LONG>(bitmapWidth_)),
                   area.bottom};
  const RECT below{area.left, bitmapHeight_, area.right,
                   std::max(area.bottom, static_cast<LONG>(bitmapHeight_))};
  for (const RECT& part : {right, below}) {
    if (part.right > part.left && part.bottom > part.top) FillRect(dc, &part, black);
  }
  EndPaint(window_, &paint);
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (events_ != nullptr) events_->End(ExitStatus::kEnded);
      return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_SIZE:
      // A size changed outside an event wait (full screen asked for while presenting) is told
      // at the next one.
      if (events_ != nullptr) {
        events_->SurfaceChanged();
      } else {
        resizedMeanwhile_ = true;
      }
      return 0;
    case WM_GETMINMAXINFO: {
      if (fullscreen_) break;
      const RECT frame =
          FrameAround(Framebuffer::kWidth, Framebuffer::kHeight, GetDpiForWindow(window_));
      RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {std::min(frame.right - frame.left, work.right - work.left),
                                std::min(frame.bottom - frame.top, work.bottom - work.top)};
      return 0;
    }
    case WM_KEYDOWN: HandleKeyDown(wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
      if (events_ != nullptr) {
        events_->Pointer(PointerAction::kPress, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      }
      return 0;
    // The wheel's message tells the pointer's place on the screen, not in the window.
    case WM_MOUSEWHEEL: {
      if (events_ == nullptr) return 0;
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window_, &point);
      const int notches = wheel_.Turn(GET_WHEEL_DELTA_WPARAM(wParam));
      for (int i = 0; i < std::abs(notches); ++i) {
        events_->Pointer(notches > 0 ? PointerAction::kWheelUp : PointerAction::kWheelDown, point.x,
                         point.y);
      }
      return 0;
    }
    // F10 and every key with Alt come as system keys: handled here, they never open a menu
    // bar. Alt+F4 still closes the window and Alt+Space opens the window menu, through the
    // default handling.
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 || wParam == VK_SPACE) break;
      HandleKeyDown(wParam, lParam);
      return 0;
    case WM_SYSKEYUP: return 0;
    case WM_SYSCHAR:
      if (wParam == L' ') break;
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam != L' ') return 0;
      break;
    // Moved to a monitor of another DPI: the size Windows suggests keeps the window's look
    // there (the picture is scaled to the client area as at any size).
    case WM_DPICHANGED: {
      if (fullscreen_) return 0;  // it covers its monitor, whatever the DPI
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CHAR:
      if (events_ == nullptr) return 0;
      if (const auto key = KeyFromChar(static_cast<unsigned>(wParam), (lParam >> 16) & 0xFF)) {
        events_->TypedKey(*key);
      }
      return 0;
    default: break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Window::HandleKeyDown(WPARAM wParam, LPARAM lParam) {
  if (events_ == nullptr) return;
  const auto virtualKey = static_cast<unsigned>(wParam);
  const bool alt = (HIWORD(lParam) & KF_ALTDOWN) != 0;
  if (IsFullscreenToggle(virtualKey, alt)) {
    if ((HIWORD(lParam) & KF_REPEAT) == 0) events_->FullscreenToggle();
    return;
  }
  switch (ClipboardActionOf(virtualKey, Held(VK_CONTROL), Held(VK_SHIFT), alt)) {
    case ClipboardAction::kCopy: events_->Copy(); return;
    case ClipboardAction::kPaste: events_->PasteAsked(false); return;
    case ClipboardAction::kNone: break;
  }
  if (const auto key = KeyFromVirtualKey(virtualKey, Held(VK_CONTROL), alt)) {
    events_->TypedKey(*key);
  }
}

// Full screen is a borderless window over the whole monitor; leaving it gives back the frame
// and the place the window had.
void Win32Window::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || fullscreen == fullscreen_) return;
  PlaceFullscreen(fullscreen, shown_ ? SWP_SHOWWINDOW : 0);
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::PlaceFullscreen(bool fullscreen, UINT show) {
  if (fullscreen) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    GetWindowRect(window_, &windowedRect_);
    fullscreen_ = true;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | (shown_ ? WS_VISIBLE : 0));
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | show);
  } else {
    fullscreen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowStyle | (shown_ ? WS_VISIBLE : 0));
    const RECT& area = windowedRect_;
    SetWindowPos(window_, HWND_NOTOPMOST, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_FRAMECHANGED | show);
  }
}

void Win32Window::Dispatch(const MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
  if (pasted_ && events_ != nullptr) {
    std::string text = std::move(*pasted_);
    pasted_.reset();
    events_->Paste(std::move(text));
  }
}

// The window procedure tells the events being served; a close is acted on by the shell once
// the message is dispatched, so that no exception crosses user32.
void Win32Window::PumpEvents(int timeoutMs, WindowEvents& events) {
  events_ = &events;
  if (resizedMeanwhile_) events.SurfaceChanged();
  resizedMeanwhile_ = false;
  MSG message;
  // The wait returns at once when a message is there already, even one seen before: no look at
  // the queue before it (under Wine every look is a call to its server).
  if (timeoutMs != 0) {
    const DWORD wait = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      events.End(ExitStatus::kEnded);
      break;
    }
    Dispatch(message);
  }
  events_ = nullptr;
}

uint64_t Win32Window::ClockCounter() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<uint64_t>(counter.QuadPart);
}

double Win32Window::NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

std::unique_ptr<Backend> MakeWin32WindowBackend(const WindowOptions& options) {
  return std::make_unique<WindowShell>(std::make_unique<Win32Window>(), options);
}

}  // namespace olt
