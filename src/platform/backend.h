#pragma once
#include <cstdint>
#include <string>

#include "platform/framebuffer.h"
#include "platform/key.h"

namespace olt {

class ScreenTexts;

// The line the line editor is collecting, as a backend is told it: enough to copy what is
// typed, and to paste into it only what the prompt can take.
struct EditedLine {
  bool editing = false;  // false: no line is being typed, and the rest says nothing
  int numberBase = 0;    // the number system the prompt reads (2, 8, 10 or 16); 0 for none
  std::string typed;     // CP866, as echoed so far
  size_t room = 0;       // characters the line still takes
  bool operator==(const EditedLine&) const = default;
};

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
  // Blocks until a key comes, without spinning.
  virtual Key WaitKey() = 0;
  // True when a key is waiting; the key stays for WaitKey.
  virtual bool KeyWaiting() = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Lets time pass in steps of milliseconds (more than 0) until a key is waiting, ending at
  // the time that Sleep and KeyWaiting in turn would; a virtual clock may jump there at once.
  virtual void SleepUntilKeyWaiting(int milliseconds) {
    while (!KeyWaiting()) Sleep(milliseconds);
  }
  // How many steps of milliseconds can pass for certain before a key is waiting: a virtual
  // clock knows, and the steps between are then taken without presenting or polling (no one
  // sees a frame between them). 0 when it cannot be told, as in a window.
  virtual uint64_t StepsBeforeKey(int /*milliseconds*/) { return 0; }
  // The seed that Randomize takes: the clock in a window, the --seed value in a script run.
  virtual uint32_t RandomSeed() = 0;
  // Why the surface could not be opened, or stopped working; empty when there is no more to say.
  virtual std::string SurfaceError() const { return {}; }
  // Told when the line editor starts collecting a typed line, after each change to it, and when
  // it stops, so that a backend can say which keys edit it (the web page's hints), copy what
  // is typed and fit a paste to the prompt.
  virtual void LineEditing(const EditedLine& /*line*/) {}
};

}  // namespace olt
