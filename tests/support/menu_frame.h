#pragma once
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace olt::testing {

// A menu as it stands while it waits for a key: the frame, the highlight box around the item
// selected at selectionY (160, 180, ...), and the item texts from (200, 150), 20 pixels apart.
Framebuffer MenuFrame(const std::vector<std::string_view>& items, int boxRight,
                      int selectionY = 160);

}  // namespace olt::testing
