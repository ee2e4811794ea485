#include "platform/console/pointer_keys.h"

#include <algorithm>

#include "platform/draw/screen_texts.h"

namespace olt {

namespace {

bool Holds(const Rect& box, int x, int y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

// The texts that take the highlight in turn with the highlighted one: the flags, or the items
// of its menu (the texts in its column, in its look), top to bottom or left to right.
std::vector<ScreenText> Choices(const std::vector<ScreenText>& all, const ScreenText& lit) {
  std::vector<ScreenText> choices;
  for (const ScreenText& text : all) {
    const bool sameKind = text.font == lit.font && text.size == lit.size;
    const bool inColumn = lit.font == TextFont::kPicture || text.box.left == lit.box.left;
    if (sameKind && inColumn) choices.push_back(text);
  }
  return choices;
}

// Where a press chooses a text: the area its screen gave it (a menu item's whole box), else
// the text itself (a flag's picture).
Rect AreaOf(const ScreenText& text) { return text.target.IsEmpty() ? text.box : text.target; }

std::vector<Key> MovesThenEnter(int from, int to, bool across) {
  const Key forward = Key::Extended(across ? scancode::kRight : scancode::kDown);
  const Key back = Key::Extended(across ? scancode::kLeft : scancode::kUp);
  std::vector<Key> keys(static_cast<size_t>(std::abs(to - from)), to > from ? forward : back);
  keys.push_back(Key::Char(keycode::kEnter));
  return keys;
}

}  // namespace

std::vector<Key> PointerKeys(const ScreenTexts& texts, const EditedLine& line, PointerAction action,
                             int x, int y, bool secondPress) {
  const std::vector<ScreenText> all = texts.InReadingOrder();
  const auto lit =
      std::find_if(all.begin(), all.end(), [](const ScreenText& text) { return text.highlighted; });
  if (lit == all.end()) {
    // A screen that waits for any key goes on at a press; a typed line takes no pointer.
    if (action != PointerAction::kPress || line.editing) return {};
    return {Key::Char(keycode::kSpace)};
  }
  const bool flags = lit->font == TextFont::kPicture;
  if (secondPress && action == PointerAction::kPress) return {};
  if (action != PointerAction::kPress) {
    if (flags) return {};
    return {Key::Extended(action == PointerAction::kWheelUp ? scancode::kUp : scancode::kDown)};
  }
  const std::vector<ScreenText> choices = Choices(all, *lit);
  int from = -1;
  int to = -1;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].highlighted) from = static_cast<int>(i);
    if (Holds(AreaOf(choices[i]), x, y)) to = static_cast<int>(i);
  }
  if (from < 0 || to < 0) return {};
  return MovesThenEnter(from, to, flags);
}

}  // namespace olt
