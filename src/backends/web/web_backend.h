#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw/screen_texts.h"
#include "platform/script/key_script.h"

namespace olt {

// Shows the program in a web page: the frame goes to the page's <canvas>, keys come from the
// page's keyboard listener and key pad. Waits suspend the program (ASYNCIFY) and hand the thread
// back to the browser, so an idle program costs no CPU.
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
  uint32_t RandomSeed() override;
  void LineEditing(const EditedLine& line) override;

 private:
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
  // Appends a step and tells the page, which keeps every step as the script of a link.
  void AddStep(const ScriptStep& step);
  // Takes the waits in front of the next key that are over; true when one is still running.
  bool WaitRunning();

  // Every step so far, taken in order from next_ (a few bytes a key typed).
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  // When the wait in front of the steps ends, once it has started (ms of the page's clock).
  std::optional<double> waitEnds_;
  std::optional<uint32_t> seed_;
  bool keyTaken_ = false;
  std::vector<uint32_t> rgba_;
  std::string shownTexts_;  // as the page was last told them, as JSON
  EditedLine line_;         // the line being typed, as the console last told it
  ScreenTexts texts_;       // what the screen says, for a copy and the pointer
  std::string copyText_;    // as the page was last told it
  // The keys of the paste taken last, which come before the next step.
  std::vector<Key> pasted_;
  size_t pastedNext_ = 0;
  // The frame that rgba_ holds, in palette indices (all black when the surface opens).
  std::unique_ptr<Framebuffer> converted_;
};

}  // namespace olt
