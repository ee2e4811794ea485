#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace olt {

// Shows the program in a web page: the frame goes to the page's <canvas>, keys come from the
// page's keyboard listener. Waits suspend the program (ASYNCIFY) and hand the thread back to
// the browser, so an idle program costs no CPU.
class WebBackend : public Backend {
 public:
  bool OpenSurface() override;
  void Present(const Framebuffer& frame) override;
  void ShowTexts(const ScreenTexts& texts) override;
  Key WaitKey() override;
  bool KeyWaiting() override;
  void Sleep(int milliseconds) override;
  uint32_t RandomSeed() override;

 private:
  // Moves what the page has queued into keys_, dropping keys the program cannot receive.
  void TakeQueuedKeys();

  std::deque<Key> keys_;
  std::vector<uint32_t> rgba_;
  std::string shownTexts_;  // as the page was last told them, as JSON
};

}  // namespace olt
