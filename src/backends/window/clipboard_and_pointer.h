#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "backends/window/frame_scaling.h"
#include "platform/backend.h"
#include "platform/console/pointer_keys.h"
#include "platform/draw/screen_texts.h"
#include "platform/key.h"

namespace olt {

// What a window needs for copy, paste and the pointer: the screen's texts and the line being
// typed, as the console last told them, and the keys each action gives on that screen.
class ClipboardAndPointer {
 public:
  // From the backend's ShowTexts and LineEditing. The texts are the drawing layer's own, which
  // live as long as the run and are read as they stand: nothing is copied at every present.
  void ShowTexts(const ScreenTexts& texts) { texts_ = &texts; }
  void LineEditing(const EditedLine& line) { line_ = line; }

  // What Ctrl+C puts on the clipboard now (UTF-8, no line end).
  std::string CopyText() const;
  // The keys a paste of the clipboard's text (UTF-8) types; none outside a number prompt.
  std::vector<Key> PasteKeys(std::string_view text) const;
  // The keys a pointer action at window pixel (x, y) gives, the picture placed as given. None
  // while keysPending: the screen the action was aimed at is about to change under it.
  std::vector<Key> PointerKeys(PointerAction action, int x, int y, const Placement& placement,
                               bool keysPending) const;

 private:
  // None told yet: a screen that says nothing.
  static inline const ScreenTexts kNoTexts{};
  const ScreenTexts* texts_ = &kNoTexts;
  EditedLine line_;
};

}  // namespace olt
