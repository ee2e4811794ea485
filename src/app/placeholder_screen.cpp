/*
 * Draws a bare frame, waits for one key and only then raises the caller's flag; without one, the
 * request stays unchanged.
 */
#include "app/placeholder_screen.h"

#include "app/context.h"

namespace olt {

void PlaceholderScreen(Context& ctx, std::optional<Flag> back) {
  Graphics& g = ctx.graphics;
  g.ClearViewPort();
  g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
  ctx.console.ReadKey();
  if (back) ctx.request[*back] = true;
}

}  // namespace olt
