#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/window/frame_presenter.h"
#include "platform/backend.h"
#include "platform/draw/screen_texts.h"
#include "platform/script/key_script.h"

namespace olt {

// Shows the program in a web page: the frame goes to the page's <canvas>, keys come from the
// page's keyboard listener and key pad. Waits suspend the program (ASYNCIFY) and hand the thread
// back to the browser, so an idle program costs no CPU.
//
// The address's script is typed first against a virtual clock, as a headless run types it:
// nothing is shown until it is done, so that a long script reaches its screen at once. Then the
// program's clock follows the page's, and the picture is shown at most once a display frame and
// never while the page is hidden.
class WebBackend : public Backend {
 public:
  // steps: a key script typed before anything the visitor types (the page's address).
  // seed: what Randomize takes; none takes the clock. The page is told the seed either way.
  WebBackend(std::vector<ScriptStep> steps, std::optional<uint32_t> seed);

  bool OpenSurface() override;
  void Present(const Framebuffer& frame) override;
  void ShowTexts(const ScreenTexts& texts) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  void SleepUntilKeyWaiting(int milliseconds) override;
  uint32_t RandomSeed() override;
  void LineEditing(const EditedLine& line) override;

  // What kind of screen runs ("title", "help", "about", "screen"), for the page's hints.
  void ScreenKind(const char* kind);
  // Puts the last frame presented, and what it says, on the page if it is not there yet.
  void ShowLatest();

 private:
  bool Replaying() const;
  // Takes the waits in front of the next key of the address, as the headless run does.
  void SettleReplayWaits();
  // Ends the replay once its keys are taken and its last wait is over: the clock turns real.
  void EndReplayIfDone();
  // Moves what the page has queued behind the steps, dropping keys the program cannot receive.
  void TakeQueuedKeys();
  // One code from the page: a key, a paste or a pointer action.
  void TakePageCode(uint32_t code);
  // The keys a pointer action gives on the screen as it stands. An action that comes while
  // the program has keys still to take would be aimed at a screen about to go: it is dropped.
  void TakePointer(uint32_t code);
  // Turns a paste in front of the steps into the keys it types into the line as it stands.
  void TypePastes();
  bool PastedLeft() const { return pastedNext_ < pasted_.size(); }
  bool KeyAhead() const { return PastedLeft() || next_ < steps_.size(); }
  // Tells the page what a copy takes now, when that changed.
  void ShowCopyText();
  void AddStep(const ScriptStep& step);
  void NoteMode(const char* mode);

  // Every step so far, taken in order from next_ (a few bytes a key typed). The first
  // replayEnd_ are the address's.
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  size_t replayEnd_ = 0;
  bool replaying_ = false;
  // The replay's virtual clock and when its next key is due (ms since the start).
  uint64_t virtualNow_ = 0;
  uint64_t due_ = 0;
  uint64_t lastTaken_ = 0;
  bool settled_ = false;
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
  const char* mode_ = "opening";
  const char* shownMode_ = "";
  const char* kind_ = "title";
  const char* shownKind_ = "";
  // What rgba_ holds, painted as the windows paint theirs.
  std::unique_ptr<FramePresenter> presenter_;
  EditedLine line_;       // the line being typed, as the console last told it
  std::string copyText_;  // as the page was last told it
  // The keys of the paste taken last, which come before the next step.
  std::vector<Key> pasted_;
  size_t pastedNext_ = 0;
};

}  // namespace olt
