#include "menus/menu.h"

#include <optional>

#include "core/context.h"
#include "core/screen_layout.h"
#include "platform/draw/palette.h"

namespace olt {

namespace {

using namespace layout;

void DrawHighlightBox(Graphics& g, const Menu& menu, int selectionY) {
  g.Rectangle(kMenuBoxLeft, selectionY, menu.boxRight, selectionY - kMenuBoxHeight);
}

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

// Whether the menu is sure to stay for the key: one that moves the highlight or does nothing.
bool StaysFor(const std::optional<Key>& key) {
  return key && key->code != keycode::kEnter && !key->ctrlBreak;
}

}  // namespace

void RunMenu(Context& ctx, const Menu& menu) {
  Graphics& g = ctx.graphics;
  const int lastY =
      kMenuFirstSelectionY + kMenuItemSpacing * (static_cast<int>(menu.items.size()) - 1);
  g.ClearViewPort();
  int selectionY = kMenuFirstSelectionY;
  // A key that moves nothing leaves the picture as it is: the menu is drawn again only once
  // the highlight has moved (a long run of such keys costs a read each, not a redraw). Nor is
  // it drawn again while a script's next key is already there and is one the menu stays for:
  // no one sees that picture, and the menu is drawn whole before it waits or before Enter
  // leaves it. Its first picture is always drawn.
  bool drawn = false;
  bool everDrawn = false;
  while (!AnyExitFlagSet(ctx, menu)) {
    if (!drawn && (!everDrawn || !StaysFor(ctx.console.KeyAhead()))) {
      everDrawn = true;
      g.Rectangle(0, 0, g.GetMaxX(), g.GetMaxY());
      DrawHighlightBox(g, menu, selectionY);
      for (size_t k = 0; k < menu.items.size(); ++k) {
        const int offset = kMenuItemSpacing * static_cast<int>(k);
        g.OutTextXY(kMenuItemX, kMenuFirstItemY + offset, menu.items[k].text.For(ctx.language));
        // The item is the box the highlight draws around it, beside its letters too.
        const int itemSelectionY = kMenuFirstSelectionY + offset;
        g.SetTextTarget(kMenuItemX, kMenuFirstItemY + offset,
                        Rect::Spanning(kMenuBoxLeft, itemSelectionY - kMenuBoxHeight, menu.boxRight,
                                       itemSelectionY));
      }
      g.HighlightTextAt(kMenuItemX, kMenuFirstItemY + (selectionY - kMenuFirstSelectionY));
      drawn = true;
    }
    ctx.lastKey = ctx.console.ReadKey();
    int nextY = selectionY;
    if (ctx.lastKey == 0) {
      ctx.lastKey = ctx.console.ReadKey();
      if (ctx.lastKey == scancode::kUp) {
        nextY = selectionY <= kMenuFirstSelectionY ? lastY : selectionY - kMenuItemSpacing;
      } else if (ctx.lastKey == scancode::kDown) {
        nextY = selectionY >= lastY ? kMenuFirstSelectionY : selectionY + kMenuItemSpacing;
      }
    }
    const bool chosen = ctx.lastKey == keycode::kEnter;
    if (nextY != selectionY || chosen) {
      g.SetColor(kBlack);
      DrawHighlightBox(g, menu, selectionY);
      g.SetColor(kWhite);
      selectionY = nextY;
      drawn = false;
    }
    if (chosen) Choose(ctx, menu.items[(selectionY - kMenuFirstSelectionY) / kMenuItemSpacing]);
  }
}

}  // namespace olt
