#include "platform/sdl/window_backend.h"

namespace olt {

namespace {
// Stand-in until the window exists: reports that no display can be opened.
class NoWindow : public Backend {
 public:
  bool OpenSurface() override { return false; }
  void Present(const Framebuffer&) override {}
  Key WaitKey() override { return Key::Break(); }
  bool KeyWaiting() override { return false; }
  void Sleep(int) override {}
  uint32_t RandomSeed() override { return 0; }
};
}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions&) {
  return std::make_unique<NoWindow>();
}

}  // namespace olt
