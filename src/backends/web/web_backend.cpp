#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/web/browser_key.h"
#include "backends/window/frame_scaling.h"
#include "platform/console/clipboard_text.h"
#include "platform/console/pointer_keys.h"
#include "platform/draw/palette.h"
#include "platform/draw/screen_texts.h"

// The page hands the module an object `olt` (see web/index.html): the canvas, the key queue
// its listeners fill, and the hooks that show frames and keep the typed script.

// clang-format off
EM_JS(int, OpenPageCanvas, (int width, int height), {
  const canvas = Module.olt && Module.olt.canvas;
  const context = canvas && canvas.getContext('2d', {alpha: false});
  if (!context) return 0;
  canvas.width = width;
  canvas.height = height;
  Module.olt.openScreen(context, width, height);
  return 1;
});

// The page puts the frame on the canvas at its next display frame (see index.html); the
// rectangle from (left, top) to (right, bottom), right and bottom excluded, holds what changed.
EM_JS(void, ShowPageFrame, (const void* rgba, int length, int left, int top, int right, int bottom), {
  Module.olt.frameReady(HEAPU8.subarray(rgba, rgba + length), left, top, right, bottom);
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

// Suspends the program until a key is queued; the thread is the browser's meanwhile. The frame
// the program waits on is shown at once rather than at the next display frame.
EM_ASYNC_JS(int, AwaitPageKey, (), {
  Module.olt.showFrameNow();
  return await Module.olt.keys.next();
});

// The page keeps the script of every step so far, for a link: one step more, or all anew.
EM_JS(void, NoteTypedStep, (const char* text), {
  Module.olt.typed += UTF8ToString(text);
});
EM_JS(void, NoteTypedScript, (const char* text), {
  Module.olt.typed = UTF8ToString(text);
});

EM_JS(void, NoteSeed, (uint32_t seed), {
  Module.olt.seedUsed(seed >>> 0);
});

// What the program waits for, so the page can hint at the keys: "opening" until the first key
// is taken, "line" while a typed line is edited, "keys" otherwise.
EM_JS(void, NoteInputMode, (const char* mode), {
  Module.olt.inputMode(UTF8ToString(mode));
});

// What a copy takes now, for the page's copy event and Copy button (see index.html).
EM_JS(void, NoteCopyText, (const char* text), {
  Module.olt.copyTextChanged(UTF8ToString(text));
});

// The length in UTF-8 of the oldest paste the page holds (-1 when it holds none), then its
// text, with room for its terminating NUL, which takes it from the page.
EM_JS(int, PagePasteLength, (), {
  const pastes = Module.olt.pastes;
  return pastes.length ? lengthBytesUTF8(pastes[0]) : -1;
});
EM_JS(void, TakePagePaste, (char* text, int size), {
  stringToUTF8(Module.olt.pastes.shift() || "", text, size);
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

constexpr double kWaitSliceMs = 50;

}  // namespace

WebBackend::WebBackend(std::vector<ScriptStep> steps, std::optional<uint32_t> seed) : seed_(seed) {
  for (const ScriptStep& step : steps) AddStep(step);
}

bool WebBackend::OpenSurface() {
  if (!OpenPageCanvas(Framebuffer::kWidth, Framebuffer::kHeight)) return false;
  rgba_.assign(Framebuffer::kWidth * Framebuffer::kHeight, kRgbaPalette[0]);
  // A new run numbers its texts afresh: nothing said before counts as already heard.
  shownTexts_.clear();
  ResetPageTexts();
  converted_ = std::make_unique<Framebuffer>();
  return true;
}

// Only the runs of pixels that changed since the last present are converted: the opening
// picture adds three pixels a frame, a hundred frames a second.
void WebBackend::Present(const Framebuffer& frame) {
  // Only what changed since the last present is converted, found as the windows find it.
  const Rect changed = ChangedRegion(*converted_, frame);
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = changed.left; x <= changed.right; ++x) {
      const size_t at = static_cast<size_t>(y) * Framebuffer::kWidth + x;
      rgba_[at] = kRgbaPalette[frame.pixels[at] & 15];
    }
  }
  CopyRegion(frame, changed, *converted_);
  // The page takes the change from (left, top) to (right, bottom), right and bottom excluded;
  // none is the whole picture turned inside out, which its union of changes passes over.
  const bool none = changed.IsEmpty();
  ShowPageFrame(rgba_.data(), static_cast<int>(rgba_.size() * sizeof(uint32_t)),
                none ? Framebuffer::kWidth : changed.left,
                none ? Framebuffer::kHeight : changed.top, none ? 0 : changed.right + 1,
                none ? 0 : changed.bottom + 1);
}

void WebBackend::AddStep(const ScriptStep& step) {
  NoteTypedStep(StepText(steps_.empty() ? nullptr : &steps_.back(), step).c_str());
  steps_.push_back(step);
}

void WebBackend::ShowTexts(const ScreenTexts& texts) {
  std::string json = ScreenTextsJson(texts);
  if (json == shownTexts_) return;
  shownTexts_ = std::move(json);
  ShowPageTexts(shownTexts_.c_str());
  texts_ = texts;
  ShowCopyText();
}

void WebBackend::ShowCopyText() {
  std::string text = CopyText(texts_, line_);
  if (text == copyText_) return;
  copyText_ = std::move(text);
  NoteCopyText(copyText_.c_str());
}

void WebBackend::TakeQueuedKeys() {
  for (int code = TakePageKey(); code >= 0; code = TakePageKey()) {
    TakePageCode(static_cast<uint32_t>(code));
  }
}

void WebBackend::TakePointer(uint32_t code) {
  const auto pointer = PointerFromBrowser(code);
  if (!pointer || KeyAhead()) return;
  for (const Key& key : PointerKeys(texts_, line_, pointer->action, pointer->x, pointer->y)) {
    AddStep(key);
  }
}

void WebBackend::TypePastes() {
  while (!PastedLeft() && next_ < steps_.size()) {
    const auto* paste = std::get_if<ScriptPaste>(&steps_[next_]);
    if (!paste) return;
    pasted_ = PasteKeys(paste->text, line_);
    pastedNext_ = 0;
    ++next_;
  }
}

void WebBackend::TakePageCode(uint32_t code) {
  if (code == kPasteCode) {
    const int length = PagePasteLength();
    if (length < 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    TakePagePaste(text.data(), length + 1);
    // A paste takes its first line only: the link keeps no more than that.
    text.resize(std::min(text.find_first_of("\r\n"), static_cast<size_t>(length)));
    // Kept as a paste, so that a link types what it typed.
    AddStep(ScriptPaste{std::move(text)});
    return;
  }
  if (PointerFromBrowser(code)) return TakePointer(code);
  const auto key = KeyFromBrowser(code);
  if (!key) return;
  // The visitor's key ends the address's waits: the keys come at once, in their order.
  const auto isWait = [](const ScriptStep& step) {
    return std::holds_alternative<ScriptWait>(step);
  };
  const auto untaken = steps_.begin() + static_cast<std::ptrdiff_t>(next_);
  const auto kept = std::remove_if(untaken, steps_.end(), isWait);
  if (kept != steps_.end()) {
    // The link replays what happened: the waits that were cut short are left out of it.
    steps_.erase(kept, steps_.end());
    waitEnds_.reset();
    NoteTypedScript(KeyScriptText(steps_).c_str());
  }
  AddStep(*key);
}

bool WebBackend::WaitRunning() {
  while (next_ < steps_.size()) {
    TypePastes();
    if (PastedLeft() || next_ >= steps_.size()) return false;
    const auto* wait = std::get_if<ScriptWait>(&steps_[next_]);
    if (!wait) return false;
    const double now = emscripten_get_now();
    if (!waitEnds_) waitEnds_ = now + wait->milliseconds;
    if (now < *waitEnds_) return true;
    waitEnds_.reset();
    ++next_;
  }
  return false;
}

Key WebBackend::WaitKey() {
  for (;;) {
    TakeQueuedKeys();
    if (WaitRunning()) {
      // In slices, so that a key typed meanwhile is seen soon.
      const double left = std::min(*waitEnds_ - emscripten_get_now(), kWaitSliceMs);
      emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
      continue;
    }
    if (KeyAhead()) break;
    TakePageCode(static_cast<uint32_t>(AwaitPageKey()));
  }
  const Key key = PastedLeft() ? pasted_[pastedNext_++] : std::get<Key>(steps_[next_++]);
  if (!keyTaken_) {
    keyTaken_ = true;
    NoteInputMode("keys");
  }
  return key;
}

bool WebBackend::KeyWaiting() {
  TakeQueuedKeys();
  return !WaitRunning() && KeyAhead();
}

void WebBackend::Sleep(int milliseconds) { emscripten_sleep(milliseconds > 0 ? milliseconds : 0); }

void WebBackend::LineEditing(const EditedLine& line) {
  // The hints change when typing starts or stops, not with every key typed.
  if (line.editing != line_.editing) NoteInputMode(line.editing ? "line" : "keys");
  line_ = line;
  ShowCopyText();
}

uint32_t WebBackend::RandomSeed() {
  if (!seed_) seed_ = PageClock();
  NoteSeed(*seed_);
  return *seed_;
}

}  // namespace olt
