#include "support/menu_frame.h"

#include "support/run_script.h"

namespace olt::testing {

Framebuffer MenuFrame(const std::vector<std::string_view>& items, int boxRight,
                      int selectionY) {
  Graphics g = FreshGraphics();
  g.Rectangle(0, 0, 639, 479);
  g.Rectangle(180, selectionY - 15, boxRight, selectionY);
  for (size_t k = 0; k < items.size(); ++k) {
    g.OutTextXY(200, 150 + 20 * static_cast<int>(k), items[k]);
  }
  return g.Frame();
}

}  // namespace olt::testing
