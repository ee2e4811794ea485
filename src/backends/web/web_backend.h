#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/window/frame_presenter.h"
#include "backends/window/pointer_mapping.h"
#include "platform/backend.h"
#include "platform/draw/screen_texts.h"
#include "platform/script/key_script.h"
#include "platform/script/script_player.h"

namespace olt {

// Shows the program in a web page (compiled only under Emscripten, with ASYNCIFY): the frame
// goes to the page's <canvas>, what the screen says to its screen reader and text panel, and
// inputs come from the page's keyboard listener, key pad, pointer and clipboard events. Waits
// suspend the program and hand the thread back to the browser, so an idle program costs no
// CPU. The page's own script (web/) holds the other half of each hook below.
//
// The address's script is played first by the script player against a virtual clock, as a
// headless run plays it: nothing is shown until it is done, so that a long script reaches its
// screen at once. Then the program's clock follows the page's, and the picture is shown at most
// once a display frame and never while the page is hidden. Every input taken is noted on the
// page as a step of a key script, for a link that types it all again.
class WebBackend : public Backend {
 public:
  // steps: a key script typed before anything the visitor types (the page's address).
  // seed: what Randomize takes; none takes the clock. The page is told the seed either way.
  WebBackend(std::vector<ScriptStep> steps, std::optional<uint32_t> seed);

  bool OpenSurface() override;
  void Present(const Framebuffer& frame) override;
  void ShowTexts(const ScreenTexts& texts) override;
  Input WaitInput() override;
  bool InputWaiting() override;
  void Sleep(int milliseconds) override;
  void SleepUntilInputWaiting(int milliseconds) override;
  // The address's next key while it is replayed; a visitor's keys are never known ahead.
  std::optional<Key> ScriptKeyDue() override {
    return replaying_ ? replay_.KeyDue() : std::nullopt;
  }
  uint32_t RandomSeed() override;
  void PutOnClipboard(const std::string& utf8) override;
  void ShowPrompt(Prompt prompt) override;
  void PointerGave(const std::vector<Key>& keys) override;

  // What kind of screen runs ("title", "help", "about", "screen"), for the page's hints.
  void ScreenKind(const char* kind);
  // Puts the last frame presented, and what it says, on the page if it is not there yet.
  void ShowLatest();

 private:
  // Ends the replay once its inputs are taken and its last wait is over: the clock turns real.
  void EndReplayIfDone();
  // Moves what the page has queued into live_, dropping keys the program cannot receive.
  void TakeQueuedCodes();
  // One code from the page: a key, a paste or a pointer action.
  void TakePageCode(uint32_t code);
  // Whether the page's copy text may no longer be what a copy takes: the screen's texts
  // changed since the program last answered for them.
  bool CopyDue() const;
  // The next live input, waiting for the page until there is one; a copy request first when
  // one is due, so that the page's copy event finds the text ready.
  bool LiveInputReady();
  Input TakeLive();
  void AddStep(const ScriptStep& step);

  // The address's script, played until it is over.
  ScriptPlayer replay_;
  bool replaying_ = false;
  // The inputs the page has handed over since, in order.
  std::deque<Input> live_;
  // Writes each step taken after the ones noted before it.
  ScriptRecorder recorder_;
  // The program's clock on the page's clock (ms of performance.now()) once live, and the time
  // the program has let pass since its start, by which the page can tell which frame it shows.
  double clock_ = 0;
  double programMs_ = 0;

  std::optional<uint32_t> seed_;
  bool keyTaken_ = false;
  std::vector<uint32_t> rgba_;
  const Framebuffer* latest_ = nullptr;
  const ScreenTexts* latestTexts_ = nullptr;
  bool framePending_ = false;
  bool everShown_ = false;
  std::string shownTexts_;  // as the page was last told them, as JSON
  // The texts' revision last shown, which a pointer action is aimed at, and the one the copy
  // text was last answered for.
  uint64_t shownRevision_ = 0;
  uint64_t copiedRevision_ = 0;
  DoubleClicks doubleClicks_;
  const char* mode_ = "opening";
  const char* shownMode_ = "";
  const char* kind_ = "title";
  const char* shownKind_ = "";
  // What rgba_ holds, painted as the windows paint theirs.
  std::unique_ptr<FramePresenter> presenter_;
  std::string copyText_;  // as the page was last told it
};

}  // namespace olt
