#pragma once

namespace olt {

// What a key press asks of the clipboard. Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert
// paste; the window takes them, and the program never sees them.
enum class ClipboardAction { kNone, kCopy, kPaste };

// The letter ('a' to 'z') that a Ctrl combination names, one rule for every window's keys: the
// Latin letter the layout gives the key where it gives one, else the key's Latin letter in the
// layout's first group (a Russian and US pair), else the US keyboard's letter at the key's place
// (a Russian layout alone). Each argument is such a letter or 0; 0 when none names one.
constexpr char CtrlLetterOfPress(char layoutLetter, char firstGroupLetter, char placeLetter) {
  if (layoutLetter != 0) return layoutLetter;
  if (firstGroupLetter != 0) return firstGroupLetter;
  return placeLetter;
}

// A press as the clipboard keys read it: whether it is an Insert key, the modifiers held, and
// the letter CtrlLetterOfPress reads from it.
struct ClipboardPress {
  bool insert = false;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  char letter = 0;
};

constexpr ClipboardAction ClipboardActionOf(const ClipboardPress& press) {
  if (press.alt) return ClipboardAction::kNone;
  if (press.insert) {
    if (press.ctrl && !press.shift) return ClipboardAction::kCopy;
    if (press.shift && !press.ctrl) return ClipboardAction::kPaste;
    return ClipboardAction::kNone;
  }
  if (!press.ctrl) return ClipboardAction::kNone;
  if (press.letter == 'c') return ClipboardAction::kCopy;
  if (press.letter == 'v') return ClipboardAction::kPaste;
  return ClipboardAction::kNone;
}

}  // namespace olt
