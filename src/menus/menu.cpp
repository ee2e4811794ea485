#include "menus/menu.h"

#include "core/context.h"

namespace olt {

namespace {

bool AnyExitFlagSet(const Context& ctx, const Menu& menu) {
  for (const MenuItem& item : menu.items) {
    if (ctx.request[item.raises]) return true;
  }
  return false;
}

void Choose(Context& ctx, const MenuItem& item) {
  if (item.clearsOperations) ctx.request.ClearOperations();
  ctx.request[item.raises] = true;
}

}  // namespace

void RunMenu(Context& ctx, const Menu& menu) {
  Graphics& g = ctx.graphics;
  const int lastY = kFirstSelectionY + kItemSpacing * (static_cast<int>(menu.items.size()) - 1);
  g.ClearViewPort();
  int selectionY = kFirstSelectionY;
  while (!AnyExitFlagSet(ctx, menu)) {
    g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
    g.Rectangle(180, selectionY, menu.boxRight, selectionY - 15);
    for (size_t k = 0; k < menu.items.size(); ++k) {
      g.OutTextXY(200, 150 + kItemSpacing * static_cast<int>(k),
                  menu.items[k].text.For(ctx.language));
    }
    ctx.lastKey = ctx.console.ReadKey();
    g.SetColor(0);
    g.Rectangle(180, selectionY, menu.boxRight, selectionY - 15);
    g.SetColor(15);
    if (ctx.lastKey == 0) {
      ctx.lastKey = ctx.console.ReadKey();
      if (ctx.lastKey == scancode::kUp) {
        selectionY = selectionY <= kFirstSelectionY ? lastY : selectionY - kItemSpacing;
      } else if (ctx.lastKey == scancode::kDown) {
        selectionY = selectionY >= lastY ? kFirstSelectionY : selectionY + kItemSpacing;
      }
    }
    if (ctx.lastKey == keycode::kEnter) {
      Choose(ctx, menu.items[(selectionY - kFirstSelectionY) / kItemSpacing]);
    }
  }
}

}  // namespace olt
