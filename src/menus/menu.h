#pragma once
#include <span>

#include "core/lang_text.h"
#include "core/screen_request.h"
#include "platform/draw/cp866.h"

namespace olt {

struct Context;

struct MenuItem {
  LangText text;
  Flag raises;
  // Enter on this item first clears all four operation flags (the calculation menus).
  bool clearsOperations = false;
};

namespace menu_texts {
using namespace literals;
// The last item of every menu but the main one.
inline constexpr LangText kReturn = {"ВЕРНУТЬСЯ НАЗАД"_cp866, "RETURN", "ATGAL"};
}  // namespace menu_texts
using menu_texts::kReturn;

struct Menu {
  std::span<const MenuItem> items;
  int boxRight;  // right edge of the highlight box
};

// Runs a menu until one of the flags its items raise is set: arrows move the box (wrapping),
// Enter chooses, every other key does nothing.
void RunMenu(Context& ctx, const Menu& menu);

}  // namespace olt
