// The web page's backend (built only under Emscripten, with ASYNCIFY): the picture on the page's
// canvas, what the screen says for its screen reader, the page's keys, pastes and pointer, and
// the address's key script replayed against a virtual clock before the visitor types. Its
// limits are the page's: a script of at most 1 MiB, a paste of at most 64 KiB. Needs the page's
// script (web/), which holds the other half of each hook below.
#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "backends/web/browser_key.h"
#include "backends/window/frame_presenter.h"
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

// The page puts the frame on the canvas (see index.html); the rectangle from (left, top) to
// (right, bottom), right and bottom excluded, holds what changed. programMs: the time the
// program had let pass when it drew the frame.
EM_JS(void, ShowPageFrame, (const void* rgba, int length, int left, int top, int right, int bottom,
                            double programMs), {
  Module.olt.frameReady(HEAPU8.subarray(rgba, rgba + length), left, top, right, bottom, programMs);
});

// What the screen says, for the page's screen reader and its text panel.
EM_JS(void, ShowPageTexts, (const char* json), {
  Module.olt.textsShown(JSON.parse(UTF8ToString(json)));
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

// Suspends the program until a key is queued; the thread is the browser's meanwhile.
EM_ASYNC_JS(void, AwaitPageKeys, (), {
  await Module.olt.keys.arrival();
});

// Suspends the program until the first display frame at or after the time (performance.now()),
// and while the page is hidden: a hidden page does not see the program draw.
EM_ASYNC_JS(void, AwaitPageTime, (double until), {
  await Module.olt.displayFrameAt(until);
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

EM_JS(void, NoteScreenKind, (const char* kind), {
  Module.olt.screenKind(UTF8ToString(kind));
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

// Behind the page's clock by more than this (the page was hidden, or too busy to keep up), the
// program's clock skips ahead rather than racing to catch up.
constexpr double kMostBehindMs = 100;

}  // namespace

WebBackend::WebBackend(std::vector<ScriptStep> steps, std::optional<uint32_t> seed)
    : replay_({}), replaying_(!steps.empty()), seed_(seed) {
  // One call for the whole script, however long: the page keeps it for a link.
  if (!steps.empty()) {
    NoteTypedScript(KeyScriptText(steps).c_str());
    recorder_ = ScriptRecorder(steps.back());
  }
  replay_ = ScriptPlayer(std::move(steps));
}

bool WebBackend::OpenSurface() {
  if (!OpenPageCanvas(Framebuffer::kWidth, Framebuffer::kHeight)) return false;
  rgba_.assign(Framebuffer::kWidth * Framebuffer::kHeight, kRgbaPalette[0]);
  // A new run numbers its texts afresh: nothing said before counts as already heard.
  shownTexts_.clear();
  ResetPageTexts();
  presenter_ = std::make_unique<FramePresenter>();
  clock_ = emscripten_get_now();
  return true;
}

// Only noted: the frame is put on the page when the program is about to wait for real.
void WebBackend::Present(const Framebuffer& frame) {
  latest_ = &frame;
  framePending_ = true;
}

void WebBackend::ShowTexts(const ScreenTexts& texts) { latestTexts_ = &texts; }

void WebBackend::ShowLatest() {
  if (!presenter_) return;
  // The hints first, so that the screen's description is in place when its texts are read.
  if (std::strcmp(kind_, shownKind_) != 0) NoteScreenKind(shownKind_ = kind_);
  if (std::strcmp(mode_, shownMode_) != 0) NoteInputMode(shownMode_ = mode_);
  if (framePending_ && latest_) {
    framePending_ = false;
    // Only what changed since the last put is converted, as the windows paint theirs.
    WindowCanvas canvas;
    canvas.pixels = rgba_.data();
    canvas.pitch = canvas.width = Framebuffer::kWidth;
    canvas.height = Framebuffer::kHeight;
    canvas.colours = kRgbaPalette;
    canvas.black = kRgbaPalette[0];
    // A new canvas is opaque black, as rgba_ is: the first put needs only the rows that are not.
    canvas.blank = !everShown_;
    const Rect changed = presenter_->Present(*latest_, canvas);
    if (!changed.IsEmpty() || !everShown_) {
      everShown_ = true;
      ShowPageFrame(rgba_.data(), static_cast<int>(rgba_.size() * sizeof(uint32_t)),
                    changed.IsEmpty() ? 0 : changed.left, changed.IsEmpty() ? 0 : changed.top,
                    changed.IsEmpty() ? 0 : changed.right + 1,
                    changed.IsEmpty() ? 0 : changed.bottom + 1, programMs_);
    }
  }
  if (latestTexts_) {
    std::string json = ScreenTextsJson(*latestTexts_);
    if (json != shownTexts_) {
      shownTexts_ = std::move(json);
      ShowPageTexts(shownTexts_.c_str());
    }
  }
  if (latestTexts_) shownRevision_ = latestTexts_->Revision();
}

void WebBackend::EndReplayIfDone() {
  if (!replaying_ || !replay_.Over()) return;
  replaying_ = false;
  replay_ = ScriptPlayer({});
  clock_ = emscripten_get_now();
}

void WebBackend::AddStep(const ScriptStep& step) { NoteTypedStep(recorder_.Add(step).c_str()); }

bool WebBackend::CopyDue() const {
  return latestTexts_ != nullptr && latestTexts_->Revision() != copiedRevision_;
}

void WebBackend::PutOnClipboard(const std::string& utf8) {
  if (latestTexts_ != nullptr) copiedRevision_ = latestTexts_->Revision();
  if (utf8 == copyText_) return;
  copyText_ = utf8;
  NoteCopyText(copyText_.c_str());
}

void WebBackend::TakeQueuedCodes() {
  for (int code = TakePageKey(); code >= 0; code = TakePageKey()) {
    TakePageCode(static_cast<uint32_t>(code));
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
    live_.push_back(Input::Paste(std::move(text)));
    return;
  }
  if (const auto pointer = PointerFromBrowser(code)) {
    Input input = Input::Pointer(pointer->action, pointer->x, pointer->y);
    // Aimed at what the page shows; nothing is there to aim at before the first frame.
    input.aimedAt = everShown_ ? shownRevision_ : 0;
    if (pointer->action == PointerAction::kPress) {
      input.secondPress = doubleClicks_.SecondPress(emscripten_get_now(), 400);
    }
    live_.push_back(std::move(input));
    return;
  }
  if (const auto key = KeyFromBrowser(code)) live_.push_back(Input::OfKey(*key));
}

// The keys a pointer action gave go into the link as keys: a link replays them on a screen
// laid out the same.
void WebBackend::PointerGave(const std::vector<Key>& keys) {
  for (const Key& key : keys) AddStep(key);
}

bool WebBackend::LiveInputReady() {
  TakeQueuedCodes();
  return !live_.empty() || CopyDue();
}

Input WebBackend::TakeLive() {
  // A wait for an input is real time: the program's clock resumes from now.
  clock_ = std::max(clock_, emscripten_get_now());
  if (CopyDue()) return Input::Copy();
  Input input = std::move(live_.front());
  live_.pop_front();
  // Kept as they were typed, so that a link types what was typed; a paste as a paste.
  if (input.kind == Input::Kind::kKey) AddStep(input.key);
  if (input.kind == Input::Kind::kPaste) AddStep(ScriptPaste{input.text});
  return input;
}

Input WebBackend::WaitInput() {
  if (replaying_ && !replay_.InputAhead()) {
    replay_.SleepUntilDue(1);
    EndReplayIfDone();
  }
  Input input;
  if (replaying_) {
    input = replay_.Take();
  } else {
    while (!LiveInputReady()) {
      ShowLatest();
      AwaitPageKeys();
    }
    input = TakeLive();
  }
  if (!keyTaken_ && input.kind != Input::Kind::kCopy) {
    keyTaken_ = true;
    if (std::strcmp(mode_, "opening") == 0) mode_ = "keys";
  }
  return input;
}

bool WebBackend::InputWaiting() {
  if (replaying_) {
    if (replay_.InputDue()) return true;
    EndReplayIfDone();
    if (replaying_) return false;
  }
  return LiveInputReady();
}

void WebBackend::Sleep(int milliseconds) {
  const int ms = std::max(milliseconds, 0);
  if (replaying_) {
    replay_.Sleep(ms);
    programMs_ += ms;
    return;
  }
  clock_ += ms;
  const double now = emscripten_get_now();
  if (clock_ > now) {
    // Ahead of the page's clock: show the frame and wait for the display frame that is due.
    ShowLatest();
    programMs_ += ms;
    AwaitPageTime(clock_);
    const double woken = emscripten_get_now();
    if (woken - clock_ > kMostBehindMs) clock_ = woken;
  } else {
    // Behind it: the program draws on, and the frame is shown at the next real wait.
    programMs_ += ms;
  }
}

void WebBackend::SleepUntilInputWaiting(int milliseconds) {
  if (replaying_) {
    const uint64_t before = replay_.Now();
    replay_.SleepUntilDue(milliseconds);
    programMs_ += static_cast<double>(replay_.Now() - before);
    EndReplayIfDone();
    if (replaying_) return;
  }
  // Nothing on the screen changes until an input comes: no wake-up until then.
  while (!LiveInputReady()) {
    ShowLatest();
    AwaitPageKeys();
  }
  clock_ = std::max(clock_, emscripten_get_now());
}

void WebBackend::ShowPrompt(Prompt prompt) { mode_ = prompt != Prompt::kNone ? "line" : "keys"; }

void WebBackend::ScreenKind(const char* kind) { kind_ = kind; }

uint32_t WebBackend::RandomSeed() {
  if (!seed_) seed_ = PageClock();
  NoteSeed(*seed_);
  return *seed_;
}

}  // namespace olt
