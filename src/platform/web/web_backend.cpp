#include "platform/web/web_backend.h"

#include <emscripten.h>

#include "platform/palette.h"
#include "platform/screen_texts.h"
#include "platform/web/browser_key.h"

// The page hands the module an object `olt` (see web/index.html): the canvas, the key queue
// its keyboard listener fills, and a hook told of every frame shown.

// clang-format off
EM_JS(int, OpenPageCanvas, (int width, int height), {
  const canvas = Module.olt && Module.olt.canvas;
  const context = canvas && canvas.getContext('2d', {alpha: false});
  if (!context) return 0;
  canvas.width = width;
  canvas.height = height;
  Module.oltContext = context;
  Module.oltImage = context.createImageData(width, height);
  return 1;
});

EM_JS(void, ShowPageFrame, (const void* rgba), {
  const image = Module.oltImage;
  image.data.set(HEAPU8.subarray(rgba, rgba + image.data.length));
  Module.oltContext.putImageData(image, 0, 0);
  Module.olt.frameShown();
});

// What the screen says, for the page's screen reader (web/screen_reader.js), if it has one.
EM_JS(void, ShowPageTexts, (const char* json), {
  const reader = globalThis.oltScreenReader;
  if (reader) reader.show(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, ResetPageTexts, (), {
  const reader = globalThis.oltScreenReader;
  if (reader) reader.reset();
});

// The next queued key code, or -1 when none is queued.
EM_JS(int, TakePageKey, (), {
  const queue = Module.olt.keys.queue;
  return queue.length ? queue.shift() : -1;
});

// Suspends the program until the listener queues a key; the thread is the browser's meanwhile.
EM_ASYNC_JS(int, AwaitPageKey, (), {
  return await Module.olt.keys.next();
});

EM_JS(uint32_t, PageClock, (), {
  return Date.now() >>> 0;
});
// clang-format on

namespace olt {

namespace {

// The palette as the canvas takes it: bytes R, G, B, A in memory order.
constexpr std::array<uint32_t, 16> RgbaPalette() {
  std::array<uint32_t, 16> rgba{};
  for (uint8_t i = 0; i < rgba.size(); ++i) {
    const Rgb rgb = RgbOf(i);
    rgba[i] = 0xFF000000u | uint32_t{rgb.blue} << 16 | uint32_t{rgb.green} << 8 | rgb.red;
  }
  return rgba;
}
constexpr std::array<uint32_t, 16> kRgbaPalette = RgbaPalette();

}  // namespace

bool WebBackend::OpenSurface() {
  if (!OpenPageCanvas(Framebuffer::kWidth, Framebuffer::kHeight)) return false;
  rgba_.assign(Framebuffer::kWidth * Framebuffer::kHeight, kRgbaPalette[0]);
  // A new run numbers its texts afresh: nothing said before counts as already heard.
  shownTexts_.clear();
  ResetPageTexts();
  return true;
}

void WebBackend::Present(const Framebuffer& frame) {
  for (size_t i = 0; i < frame.pixels.size(); ++i) rgba_[i] = kRgbaPalette[frame.pixels[i] & 15];
  ShowPageFrame(rgba_.data());
}

void WebBackend::ShowTexts(const ScreenTexts& texts) {
  std::string json = ScreenTextsJson(texts);
  if (json == shownTexts_) return;
  shownTexts_ = std::move(json);
  ShowPageTexts(shownTexts_.c_str());
}

void WebBackend::TakeQueuedKeys() {
  for (int code = TakePageKey(); code >= 0; code = TakePageKey()) {
    if (const auto key = KeyFromBrowser(static_cast<uint32_t>(code))) keys_.push_back(*key);
  }
}

Key WebBackend::WaitKey() {
  TakeQueuedKeys();
  while (keys_.empty()) {
    if (const auto key = KeyFromBrowser(static_cast<uint32_t>(AwaitPageKey()))) {
      keys_.push_back(*key);
    }
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool WebBackend::KeyWaiting() {
  TakeQueuedKeys();
  return !keys_.empty();
}

void WebBackend::Sleep(int milliseconds) { emscripten_sleep(milliseconds > 0 ? milliseconds : 0); }

uint32_t WebBackend::RandomSeed() { return PageClock(); }

}  // namespace olt
