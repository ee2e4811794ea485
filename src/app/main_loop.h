#pragma once
#include <cstddef>
#include <functional>
#include <span>

#include "core/screen_request.h"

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

// Every screen once, and the operation row for the four operation flags.
inline constexpr size_t kMainLoopRows = 26;

// The rows in polling order.
std::span<const LoopRow, kMainLoopRows> MainLoopTable();

// Told of each screen just before the loop runs it: its row in the table and the pass it runs
// in, counted from 1. Tests and the soak watch the loop through it.
using RowObserver = std::function<void(size_t row, int pass)>;

// Walks the table once per pass until Quit is set between passes.
void RunMainLoop(Context& ctx, std::span<const LoopRow> table, const RowObserver& observe = {});

}  // namespace olt
