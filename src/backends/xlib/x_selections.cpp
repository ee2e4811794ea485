/*
 * Offers the program's copied text to other X clients and fetches theirs. Copying goes through
 * Own, after which requests are served from text_ until a clear event drops the ownership of that
 * selection. Pasting is split in two: Ask sends the request and records what is waited for, and
 * Answer matches a later event against that record, perhaps asking once more for another type,
 * before it reads the text from a property on the window. The event loop must pass selection
 * events on to these methods, as nothing here waits for them.
 */
#include "backends/xlib/x_selections.h"

#include <X11/Xatom.h>

#include <array>
#include <vector>

#include "backends/xlib/selection_text.h"
#include "platform/input.h"

namespace olt {

namespace {

// In the order of the enum AtomName, which indexes the atoms made from these names: a name added
// or moved here needs the same change there.
constexpr std::array kNames = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "TEXT", "INCR", "OLT_PASTE"};

bool IsLatin1(const std::string& latin1, const std::string& utf8) {
  // A character lost to '?' shows up in the way back: a euro sign becomes "?", which differs from
  // the original, while a real "?" comes back the same.
  return Utf8FromLatin1(latin1) == utf8;
}

}  // namespace

XSelections::XSelections(Display* display, Window window) : display_(display), window_(window) {
  // Interns all the names in one round trip. The cast only meets Xlib's old signature; the names
  // are not written to.
  XInternAtoms(display_, const_cast<char**>(kNames.data()), kAtomCount, False, atoms_);
}

void XSelections::Own(const std::string& utf8, Time time) {
  if (display_ == nullptr) return;
  text_ = utf8;
  XSetSelectionOwner(display_, atoms_[kClipboard], window_, time);
  XSetSelectionOwner(display_, XA_PRIMARY, window_, time);
  // Asked back because the server silently ignores a claim whose time is older than the
  // selection's last change; Serve must not answer for a selection that was not won.
  ownsClipboard_ = XGetSelectionOwner(display_, atoms_[kClipboard]) == window_;
  ownsPrimary_ = XGetSelectionOwner(display_, XA_PRIMARY) == window_;
}

// The two selections are lost separately: a program that takes PRIMARY when text is marked leaves
// CLIPBOARD, and text_ with it, still served.
void XSelections::Lost(const XSelectionClearEvent& clear) {
  if (clear.selection == atoms_[kClipboard]) ownsClipboard_ = false;
  if (clear.selection == XA_PRIMARY) ownsPrimary_ = false;
}

void XSelections::Serve(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Clients of old name no property: the target stands for it.
  const Atom property = request.property == None ? request.target : request.property;
  // None means refused, and stands unless a branch below has stored something: a selection not
  // owned or an unknown target ends up here.
  reply.property = None;
  const bool owned = (request.selection == atoms_[kClipboard] && ownsClipboard_) ||
                     (request.selection == XA_PRIMARY && ownsPrimary_);
  if (owned) {
    const std::string latin1 = Latin1FromUtf8(text_);
    auto put = [&](Atom type, const std::string& bytes) {
      // The type stored tells the requestor how to read the bytes, which matters for TEXT, where
      // it can't know the encoding beforehand.
      XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<int>(bytes.size()));
      reply.property = property;
    };
    if (request.target == atoms_[kTargets]) {
      const std::array<Atom, 4> targets = {atoms_[kTargets], atoms_[kUtf8], XA_STRING,
                                           atoms_[kText]};
      // The count is in items, not bytes: four atoms, passed as an array of longs as format 32
      // requires.
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets.data()), targets.size());
      reply.property = property;
    } else if (request.target == atoms_[kUtf8]) {
      put(atoms_[kUtf8], text_);
    } else if (request.target == XA_STRING) {
      put(XA_STRING, latin1);
    } else if (request.target == atoms_[kText]) {
      // TEXT lets the owner choose: STRING where it says everything, UTF-8 where it does not.
      if (IsLatin1(latin1, text_)) {
        put(XA_STRING, latin1);
      } else {
        put(atoms_[kUtf8], text_);
      }
    }
  }
  // Sent for refusals too, or the requestor would wait until its own timeout. It follows the
  // property on the same connection, so the data is in place when the event arrives.
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void XSelections::Ask(bool primary, Time time, int waitMs) {
  if (display_ == nullptr) return;
  // Kept for the second request Answer may make, which belongs to the same user action.
  askedAt_ = time;
  const Atom selection = primary ? XA_PRIMARY : atoms_[kClipboard];
  // Overwrites an earlier request still waiting. Two requests for the same selection and target
  // are not told apart by Answer.
  asking_ = Asking{selection, atoms_[kUtf8],
                   std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs)};
  // Clears what an earlier answer may have left, so that old text is not read as the new.
  XDeleteProperty(display_, window_, atoms_[kPasteProperty]);
  XConvertSelection(display_, selection, atoms_[kUtf8], atoms_[kPasteProperty], window_, time);
}

std::optional<std::string> XSelections::Answer(const XSelectionEvent& answer) {
  // The target must match as well: once STRING has been asked for, a late answer about UTF8_STRING
  // no longer counts.
  if (!asking_ || answer.requestor != window_ || answer.selection != asking_->selection ||
      answer.target != asking_->target) {
    return std::nullopt;
  }
  // The limit runs from Ask and is not extended by the second request, so both share one wait.
  if (std::chrono::steady_clock::now() > asking_->until) {
    asking_.reset();
    return std::nullopt;
  }
  if (answer.property == None) {
    if (answer.target == atoms_[kUtf8]) {
      // Changed before the new request goes out, so that its answer matches. A refusal of STRING
      // then falls through to the end below, which keeps this from going round more than once.
      asking_->target = XA_STRING;
      XConvertSelection(display_, answer.selection, XA_STRING, atoms_[kPasteProperty], window_,
                        askedAt_);
      return std::nullopt;
    }
    asking_.reset();
    // An empty text, unlike nullopt, tells the caller that the paste is over and brought nothing.
    return std::string();
  }
  // Another property is not the answer's: it may be one of the window's own.
  if (answer.property != atoms_[kPasteProperty]) return std::nullopt;
  // Cleared before the text is read, so one Ask yields at most one text and a repeated event is
  // ignored.
  asking_.reset();
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // One byte more than is taken, to tell a text that is too long.
  const long longs = static_cast<long>(kLargestPaste / 4 + 1);
  // Lengths are asked for in units of four bytes. Were the limit 4096, 1025 units would be read: a
  // text of 4097 bytes arrives whole and fails the test on items, one of 4101 leaves a byte in
  // left. The server deletes the property itself only when nothing is left over.
  const bool read =
      XGetWindowProperty(display_, window_, answer.property, 0, longs, True, AnyPropertyType, &type,
                         &format, &items, &left, &data) == Success;
  std::string text;
  // Only the text types asked for: a picture's or a page's bytes are no text to type.
  if (read && data != nullptr && format == 8 && (type == atoms_[kUtf8] || type == XA_STRING) &&
      left == 0 && items <= kLargestPaste) {
    const std::string bytes(reinterpret_cast<const char*>(data), items);
    // Goes by the type the owner stored, not the one asked for, since the two may differ.
    text = type == XA_STRING ? Utf8FromLatin1(bytes) : bytes;
  }
  if (data != nullptr) XFree(data);
  // Parts of a text sent in pieces are refused: the property is gone, and so is the paste.
  XDeleteProperty(display_, window_, atoms_[kPasteProperty]);
  return text;
}

}  // namespace olt
