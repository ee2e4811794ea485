#pragma once
#include <string_view>
#include <vector>

#include "core/screen_layout.h"
#include "platform/draw/graphics.h"

namespace olt::testing {

// A menu as it stands while it waits for a key: the frame, the highlight box around the item
// whose selection line is selectionY, and the item texts (CP866), one spacing apart.
Framebuffer MenuFrame(const std::vector<std::string_view>& items, int boxRight,
                      int selectionY = layout::kMenuFirstSelectionY);

}  // namespace olt::testing
