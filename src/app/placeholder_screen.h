#pragma once
#include <optional>

#include "app/screen_request.h"

namespace olt {

struct Context;

// Stands in for a screen not built yet: a framed empty screen, one key, then back.
void PlaceholderScreen(Context& ctx, std::optional<Flag> back);

}  // namespace olt
