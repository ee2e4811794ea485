/*
 * Joins the stored screen texts and edited line to the console's free functions, so a window
 * passes in only what its own event brought.
 */
#include "backends/window/clipboard_and_pointer.h"

#include "backends/window/pointer_mapping.h"
#include "platform/console/clipboard_text.h"

namespace olt {

// The olt:: prefix is needed: inside the member, the bare name would find the member itself.
std::string ClipboardAndPointer::CopyText() const { return olt::CopyText(*texts_, line_); }

std::vector<Key> ClipboardAndPointer::PasteKeys(std::string_view text) const {
  return olt::PasteKeys(text, line_);
}

std::vector<Key> ClipboardAndPointer::PointerKeys(PointerAction action, int x, int y,
                                                  const Placement& placement,
                                                  bool keysPending) const {
  if (keysPending) return {};
  const auto point = PictureAt(x, y, placement);
  if (!point) return {};
  return olt::PointerKeys(*texts_, line_, action, point->x, point->y);
}

}  // namespace olt
