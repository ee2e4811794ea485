/*
 * Builds the expected picture of a waiting menu from layout constants and plain drawing calls on a
 * fresh graphics state, independently of the screen code whose frame it checks.
 */
#include "support/menu_frame.h"

#include "core/screen_layout.h"
#include "support/run_script.h"

namespace olt::testing {

Framebuffer MenuFrame(const std::vector<std::string_view>& items, int boxRight, int selectionY) {
  Graphics g = FreshGraphics();
  using namespace layout;
  g.Rectangle(0, 0, kRight, kBottom);
  // selectionY is the bottom edge of the box; the top lies kMenuBoxHeight above it.
  g.Rectangle(kMenuBoxLeft, selectionY - kMenuBoxHeight, boxRight, selectionY);
  for (size_t k = 0; k < items.size(); ++k) {
    g.OutTextXY(kMenuItemX, kMenuFirstItemY + kMenuItemSpacing * static_cast<int>(k), items[k]);
  }
  return g.Frame();
}

}  // namespace olt::testing
