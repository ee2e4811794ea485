#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/key.h"

namespace olt {

class ScreenTexts;

// What a way of showing the program (a window, a headless script, a web page) provides.
// The console calls these; the screens never do. Any call that waits may throw ProgramExit.
class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the surface; false when no display can be had (nothing is drawn then).
  virtual bool OpenSurface() = 0;
  virtual void CloseSurface() {}
  // Shows the frame. Called before every wait, and only when the frame changed.
  virtual void Present(const Framebuffer& frame) = 0;
  // Told, after each Present, what that frame says (a page hands it to a screen reader).
  virtual void ShowTexts(const ScreenTexts& /*texts*/) {}
  // Blocks until an input comes, without spinning.
  virtual Input WaitInput() = 0;
  // True when an input is waiting; it stays for WaitInput.
  virtual bool InputWaiting() = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Lets time pass in steps of milliseconds (more than 0) until an input is waiting, ending at
  // the time that Sleep and InputWaiting in turn would; a virtual clock may jump there at once.
  virtual void SleepUntilInputWaiting(int milliseconds) {
    while (!InputWaiting()) Sleep(milliseconds);
  }
  // How many steps of milliseconds can pass for certain before an input is waiting: a virtual
  // clock knows, and the steps between are then taken without presenting or polling (no one
  // sees a frame between them). 0 when it cannot be told, as in a window.
  virtual uint64_t StepsBeforeInput(int /*milliseconds*/) { return 0; }
  // The key a script types next, when it is the next input and due now: no one sees a picture
  // drawn before it is taken. None when that cannot be told, as in a window.
  virtual std::optional<Key> ScriptKeyDue() { return std::nullopt; }
  // The console's answer to a copy request: the text (UTF-8, no line end) to put on the
  // clipboard.
  virtual void PutOnClipboard(const std::string& /*utf8*/) {}
  // Told the keys a pointer action gave, so that a page can keep them in a link that types
  // them again.
  virtual void PointerGave(const std::vector<Key>& /*keys*/) {}
  // Told when what the program reads changes (a window asks for a paste only where one can
  // type something; a page hints at the keys).
  virtual void ShowPrompt(Prompt /*prompt*/) {}
  // The seed that Randomize takes: the clock in a window, the --seed value in a script run.
  virtual uint32_t RandomSeed() = 0;
  // Why the surface could not be opened, or stopped working; empty when there is no more to say.
  virtual std::string SurfaceError() const { return {}; }
};

}  // namespace olt
