#pragma once
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

namespace olt {

// The clipboard of an X window: it owns CLIPBOARD and PRIMARY with the copied text and serves
// them while the program runs, and asks another owner for its text without waiting for it.
class XSelections {
 public:
  XSelections() = default;
  XSelections(Display* display, Window window);

  // Takes both selections with the text (UTF-8); time is the event's that asked for it.
  void Own(const std::string& utf8, Time time);
  // Answers a request for what is owned: TARGETS, UTF8_STRING, STRING (Latin-1) and TEXT;
  // anything else is refused.
  void Serve(const XSelectionRequestEvent& request);
  // Another program took the selection.
  void Lost(const XSelectionClearEvent& clear);

  // Asks the owner of CLIPBOARD (or PRIMARY) for its text; the answer is a SelectionNotify,
  // taken for waitMs milliseconds.
  void Ask(bool primary, Time time, int waitMs);
  // The text of an answer to Ask, read from the window; empty when the owner refused, sent
  // more than kLargestPaste or sent it in parts (INCR, never taken). A refusal of
  // UTF8_STRING asks again for STRING: none until that answer comes. Only the answer to the
  // request still waited for (its selection, its target, its property) is taken, and only
  // within the paste's wait: any other SelectionNotify gives none and touches nothing.
  std::optional<std::string> Answer(const XSelectionEvent& answer);

 private:
  enum AtomName { kClipboard, kTargets, kUtf8, kText, kIncr, kPasteProperty, kAtomCount };

  Display* display_ = nullptr;
  Window window_ = 0;
  Atom atoms_[kAtomCount]{};
  std::string text_;
  bool ownsClipboard_ = false;
  bool ownsPrimary_ = false;
  Time askedAt_ = 0;
  // The request waited for: its selection and target, until the wait ends.
  struct Asking {
    Atom selection;
    Atom target;
    std::chrono::steady_clock::time_point until;
  };
  std::optional<Asking> asking_;
};

}  // namespace olt
