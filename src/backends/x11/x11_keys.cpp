/*
 * Turns an X key press into the program's own key, a clipboard action or the full-screen toggle.
 * It works on the press alone: two constant tables and range checks on the keysym, with no state
 * kept between calls. KeyOfPress tries its readings from the most specific to the most general:
 * break, named key, Ctrl letter, then a character taken through Unicode to CP866. The window asks
 * IsFullscreenToggle and ClipboardActionOf before it, since KeyOfPress would give a plain key for
 * Alt+Enter, Ctrl+C or Shift+Insert too.
 */
#include "backends/x11/x11_keys.h"

#include <X11/keysym.h>

#include <array>

#include "platform/draw/cp866.h"
#include "platform/named_keys.h"

namespace olt {

namespace {

struct KeysymKey {
  KeySym keysym;
  Key key;
};

// The named keys by their keysyms. With Num Lock off the keypad gives the KP_ cursor keysyms,
// a second set of cursor keys; with it on, it gives digits, which type as characters. Shift+Tab
// comes as ISO_Left_Tab on most layouts.
constexpr std::array kNamedKeysyms = {
    KeysymKey{XK_Up, NamedKeyOf("Up")},        KeysymKey{XK_KP_Up, NamedKeyOf("Up")},
    KeysymKey{XK_Down, NamedKeyOf("Down")},    KeysymKey{XK_KP_Down, NamedKeyOf("Down")},
    KeysymKey{XK_Left, NamedKeyOf("Left")},    KeysymKey{XK_KP_Left, NamedKeyOf("Left")},
    KeysymKey{XK_Right, NamedKeyOf("Right")},  KeysymKey{XK_KP_Right, NamedKeyOf("Right")},
    KeysymKey{XK_Home, NamedKeyOf("Home")},    KeysymKey{XK_KP_Home, NamedKeyOf("Home")},
    KeysymKey{XK_End, NamedKeyOf("End")},      KeysymKey{XK_KP_End, NamedKeyOf("End")},
    KeysymKey{XK_Prior, NamedKeyOf("PgUp")},   KeysymKey{XK_KP_Prior, NamedKeyOf("PgUp")},
    KeysymKey{XK_Next, NamedKeyOf("PgDn")},    KeysymKey{XK_KP_Next, NamedKeyOf("PgDn")},
    KeysymKey{XK_Insert, NamedKeyOf("Ins")},   KeysymKey{XK_KP_Insert, NamedKeyOf("Ins")},
    KeysymKey{XK_Delete, NamedKeyOf("Del")},   KeysymKey{XK_KP_Delete, NamedKeyOf("Del")},
    KeysymKey{XK_F1, NamedKeyOf("F1")},        KeysymKey{XK_F2, NamedKeyOf("F2")},
    KeysymKey{XK_F3, NamedKeyOf("F3")},        KeysymKey{XK_F4, NamedKeyOf("F4")},
    KeysymKey{XK_F5, NamedKeyOf("F5")},        KeysymKey{XK_F6, NamedKeyOf("F6")},
    KeysymKey{XK_F7, NamedKeyOf("F7")},        KeysymKey{XK_F8, NamedKeyOf("F8")},
    KeysymKey{XK_F9, NamedKeyOf("F9")},        KeysymKey{XK_F10, NamedKeyOf("F10")},
    KeysymKey{XK_F11, NamedKeyOf("F11")},      KeysymKey{XK_F12, NamedKeyOf("F12")},
    KeysymKey{XK_Return, NamedKeyOf("Enter")}, KeysymKey{XK_KP_Enter, NamedKeyOf("Enter")},
    KeysymKey{XK_Escape, NamedKeyOf("Esc")},   KeysymKey{XK_BackSpace, NamedKeyOf("Backspace")},
    KeysymKey{XK_Tab, NamedKeyOf("Tab")},      KeysymKey{XK_ISO_Left_Tab, NamedKeyOf("Tab")},
};

// The legacy Cyrillic keysyms 0x6a1 to 0x6ff, in their order.
constexpr std::array<char16_t, 0x5f> kCyrillic = {
    u'ђ', u'ѓ', u'ё', u'є', u'ѕ', u'і', u'ї', u'ј', u'љ', u'њ', u'ћ', u'ќ', u'ґ', u'ў', u'џ', u'№',
    u'Ђ', u'Ѓ', u'Ё', u'Є', u'Ѕ', u'І', u'Ї', u'Ј', u'Љ', u'Њ', u'Ћ', u'Ќ', u'Ґ', u'Ў', u'Џ', u'ю',
    u'а', u'б', u'ц', u'д', u'е', u'ф', u'г', u'х', u'и', u'й', u'к', u'л', u'м', u'н', u'о', u'п',
    u'я', u'р', u'с', u'т', u'у', u'ж', u'в', u'ь', u'ы', u'з', u'ш', u'э', u'щ', u'ч', u'ъ', u'Ю',
    u'А', u'Б', u'Ц', u'Д', u'Е', u'Ф', u'Г', u'Х', u'И', u'Й', u'К', u'Л', u'М', u'Н', u'О', u'П',
    u'Я', u'Р', u'С', u'Т', u'У', u'Ж', u'В', u'Ь', u'Ы', u'З', u'Ш', u'Э', u'Щ', u'Ч', u'Ъ',
};

// The entry found is returned by address, so the table must outlive the use of the result; null
// means that no entry has the keysym.
template <typename Table>
auto Find(const Table& table, KeySym keysym) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.keysym == keysym) return &entry;
  }
  return nullptr;
}

// The Latin letter ('a' to 'z') a keysym names, or 0.
char LatinLetter(KeySym keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<char>('a' + (keysym - XK_a));
  // Capitals fold to the same small letter, so Shift and Caps Lock don't change which Ctrl letter
  // a press gives.
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<char>('a' + (keysym - XK_A));
  return 0;
}

// Both the clipboard actions and the Ctrl letters take their letter from here, so they can't
// disagree about which letter a key stands for.
char CtrlLetterOf(const X11KeyPress& press) {
  return CtrlLetterOfPress(LatinLetter(press.keysym), LatinLetter(press.plain), press.placeLetter);
}

}  // namespace

std::optional<char32_t> UnicodeOfKeysym(KeySym keysym) {
  // Latin-1 keysyms equal their character codes; the gap from 0x7f to 0x9f holds control codes and
  // is left out.
  if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) {
    return static_cast<char32_t>(keysym);
  }
  // Keysyms for every other character are the character's code with bit 24 set.
  if (keysym >= 0x1000100 && keysym <= 0x110ffff) return static_cast<char32_t>(keysym - 0x1000000);
  // The range check keeps the index within the table's 95 entries: 0x6c1 gives index 0x20, the
  // small а that opens the third row.
  if (keysym >= 0x6a1 && keysym <= 0x6ff) return kCyrillic[keysym - 0x6a1];
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return U'0' + static_cast<char32_t>(keysym - XK_KP_0);
  switch (keysym) {
    case XK_KP_Space: return U' ';
    case XK_KP_Multiply: return U'*';
    case XK_KP_Add: return U'+';
    case XK_KP_Separator: return U',';
    case XK_KP_Subtract: return U'-';
    case XK_KP_Decimal: return U'.';
    case XK_KP_Divide: return U'/';
    case XK_KP_Equal: return U'=';
    default: return std::nullopt;
  }
}

// Only Alt has to be held; other modifiers held with it make no difference.
bool IsFullscreenToggle(const X11KeyPress& press) {
  return (press.keysym == XK_Return || press.keysym == XK_KP_Enter) && (press.state & Mod1Mask);
}

ClipboardAction ClipboardActionOf(const X11KeyPress& press) {
  return ClipboardActionOf(ClipboardPress{
      press.keysym == XK_Insert || press.keysym == XK_KP_Insert, (press.state & ControlMask) != 0,
      (press.state & ShiftMask) != 0, (press.state & Mod1Mask) != 0, CtrlLetterOf(press)});
}

std::optional<Key> KeyOfPress(const X11KeyPress& press) {
  const bool ctrl = press.state & ControlMask;
  // Pause counts only with Ctrl; alone it is in no table and gives no key.
  if (press.keysym == XK_Break || press.keysym == XK_Cancel || (ctrl && press.keysym == XK_Pause)) {
    return Key::Break();
  }
  // Looked up before any modifier is tested, so a named key comes out the same with Shift, Ctrl or
  // Alt held.
  if (const auto* entry = Find(kNamedKeysyms, press.keysym)) return entry->key;
  if (ctrl && !(press.state & Mod1Mask)) {
    if (const char letter = CtrlLetterOf(press)) {
      // CtrlLetter is given a capital: 'c' - 'a' + 'A' is 'C'.
      return CtrlLetter(static_cast<char>(letter - 'a' + 'A'));
    }
  }
  // A Ctrl press without a letter, such as Ctrl+5, ends here too. This must stay ahead of the
  // digit fallback below, or such a press could type a digit. Shift isn't tested, as the keysym
  // already reflects it.
  if (press.state & (ControlMask | Mod1Mask)) return std::nullopt;
  const auto c = UnicodeOfKeysym(press.keysym);
  // Left empty both by a keysym that types no character and by a character without a CP866 code;
  // the number row's digit can stand in for either.
  const auto code = c ? Cp866FromUnicode(*c) : std::nullopt;
  // Also a letter keysym of a legacy set (Latin-2's aogonek) that has no code here.
  if (!code && press.placeDigit != 0) return Key::Char(static_cast<uint8_t>(press.placeDigit));
  // Control characters have keys of their own.
  if (!code || *code < keycode::kSpace || *code == 0x7F) return std::nullopt;
  return Key::Char(*code);
}

}  // namespace olt
