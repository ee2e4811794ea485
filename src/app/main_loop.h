#pragma once
#include <span>

#include "app/screen_request.h"

namespace olt {

struct Context;
using Screen = void (*)(Context&);

// One row of the main loop: a flag and the screen it runs. The operation row is served while
// any operation flag is set, and leaves the flags set.
struct LoopRow {
  Flag flag;
  Screen screen;
  bool operationRow = false;
};

// The rows in polling order.
std::span<const LoopRow> MainLoopTable();

// Walks the table once per pass until Quit is set between passes.
void RunMainLoop(Context& ctx, std::span<const LoopRow> table);

}  // namespace olt
