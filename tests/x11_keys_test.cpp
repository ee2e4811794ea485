/*
 * Checks how X11 key presses turn into the program's key codes, clipboard actions and the
 * full-screen toggle, with presses built by hand, so no display is opened. A press carries the
 * keysym typed, the plain keysym of the same key, the modifier state and, for a layout with no
 * Latin group, the letter of the key's place. Press and RussianOnly build these values, the tables
 * pair them with expected results, and the loops hand them to the functions under test.
 */
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/named_key_cases.h"
// After GoogleTest, whose templates use names that X's headers define as macros (None).
#include "backends/x11/x11_keys.h"

namespace olt {
namespace {

// Without the third argument the plain keysym equals the typed one, which suits a press that no
// modifier changes. A shifted press has to name it: Press(XK_F, ShiftMask, XK_f) types F on the
// key whose plain keysym is f.
X11KeyPress Press(KeySym keysym, unsigned state = 0, KeySym plain = NoSymbol) {
  // The fields go in as keysym, plain, state, while the parameters come as keysym, state, plain.
  return {keysym, plain == NoSymbol ? keysym : plain, state};
}

// A key of a Russian layout alone: its first group is Cyrillic too, so only the key's place
// names a Latin letter.
X11KeyPress RussianOnly(KeySym keysym, char place, unsigned state = 0) {
  // No plain keysym is passed, so it is the same Cyrillic one as the typed, and a Ctrl letter can
  // come only from the place set next.
  X11KeyPress press = Press(keysym, state);
  press.placeLetter = place;
  return press;
}

// An expected value of nullopt means that the press must give no key at all.
struct PressCase {
  const char* name;
  X11KeyPress press;
  std::optional<Key> expected;
};

// Every named key as a US keyboard presses it.
TEST(X11Keys, EveryNamedKeyGivesItsKey) {
  // Ctrl-Break differs from the other rows: with Ctrl held the Pause key types XK_Break, so its
  // plain keysym is XK_Pause.
  std::vector<testing::NamedPress<X11KeyPress>> presses = {
      {"Enter", Press(XK_Return)},
      {"Esc", Press(XK_Escape)},
      {"Backspace", Press(XK_BackSpace)},
      {"Tab", Press(XK_Tab)},
      {"Space", Press(XK_space)},
      {"Up", Press(XK_Up)},
      {"Down", Press(XK_Down)},
      {"Left", Press(XK_Left)},
      {"Right", Press(XK_Right)},
      {"Home", Press(XK_Home)},
      {"End", Press(XK_End)},
      {"PgUp", Press(XK_Prior)},
      {"PgDn", Press(XK_Next)},
      {"Ins", Press(XK_Insert)},
      {"Del", Press(XK_Delete)},
      {"F1", Press(XK_F1)},
      {"F2", Press(XK_F2)},
      {"F3", Press(XK_F3)},
      {"F4", Press(XK_F4)},
      {"F5", Press(XK_F5)},
      {"F6", Press(XK_F6)},
      {"F7", Press(XK_F7)},
      {"F8", Press(XK_F8)},
      {"F9", Press(XK_F9)},
      {"F10", Press(XK_F10)},
      {"F11", Press(XK_F11)},
      {"F12", Press(XK_F12)},
      {"Ctrl-Break", Press(XK_Break, ControlMask, XK_Pause)},
  };
  // Latin small letters have consecutive keysyms, so an i of 2 presses Ctrl with XK_c.
  testing::AddCtrlLetters(presses, [](int i) { return Press(XK_a + i, ControlMask); });
  testing::ExpectEveryNamedKey(presses, [](const X11KeyPress& press) { return KeyOfPress(press); });
}

TEST(X11Keys, PressesGiveTheirCodes) {
  // A Ctrl letter's code is its place in the Latin alphabet: F gives 6, S gives 19. A character
  // gives its CP866 code, whichever kind of keysym brings it: 0x1000444 is 0x1000000 plus the code
  // point U+0444, the small ef, and gives 0xE4. The same letter with place 'a' gives 1 under Ctrl
  // but 0xE4 without it, so the place must not affect ordinary typing. Mod1Mask stands for Alt
  // here, Mod2Mask for Num Lock and Mod5Mask for AltGr, which must type its character where Alt
  // gives nothing.
  const std::vector<PressCase> cases = {
      {"keypad Enter", Press(XK_KP_Enter), Key::Char(13)},
      {"Shift+Tab", Press(XK_ISO_Left_Tab, ShiftMask, XK_Tab), Key::Char(9)},
      {"arrow with Shift", Press(XK_Down, ShiftMask), Key::Extended(80)},
      {"keypad 8 without Num Lock", Press(XK_KP_Up, 0, XK_KP_Up), Key::Extended(72)},
      {"keypad . without Num Lock", Press(XK_KP_Delete), Key::Extended(83)},
      {"keypad 8 with Num Lock", Press(XK_KP_8, Mod2Mask, XK_KP_Up), Key::Char('8')},
      {"keypad + ", Press(XK_KP_Add), Key::Char('+')},
      {"letter", Press(XK_a), Key::Char('a')},
      {"capital with Shift", Press(XK_F, ShiftMask, XK_f), Key::Char('F')},
      {"digit", Press(XK_7), Key::Char('7')},
      {"Cyrillic capital, legacy keysym", Press(XK_Cyrillic_ZHE, ShiftMask, XK_semicolon),
       Key::Char(0x86)},
      {"Cyrillic small, legacy keysym", Press(XK_Cyrillic_ya, 0, XK_z), Key::Char(0xEF)},
      {"Cyrillic Yo, legacy keysym", Press(XK_Cyrillic_io, 0, XK_grave), Key::Char(0xF1)},
      {"Cyrillic small, Unicode keysym", Press(0x1000444), Key::Char(0xE4)},
      {"numero sign", Press(XK_numerosign), Key::Char(0xFC)},
      {"a character CP866 lacks", Press(XK_aogonek), std::nullopt},
      {"Ctrl+Shift+F", Press(XK_F, ControlMask | ShiftMask, XK_f), Key::Char(6)},
      // A Cyrillic layout's letter key names its Ctrl letter by the first group's letter.
      {"Ctrl+letter key of another layout", Press(XK_Cyrillic_yeru, ControlMask, XK_s),
       Key::Char(19)},
      {"Ctrl+letter key of a Russian layout alone", RussianOnly(XK_Cyrillic_ef, 'a', ControlMask),
       Key::Char(1)},
      {"letter key of a Russian layout alone", RussianOnly(XK_Cyrillic_ef, 'a'), Key::Char(0xE4)},
      {"Ctrl+Alt+A", Press(XK_a, ControlMask | Mod1Mask), std::nullopt},
      {"Ctrl+digit", Press(XK_1, ControlMask), std::nullopt},
      {"left Alt+letter", Press(XK_x, Mod1Mask), std::nullopt},
      {"AltGr types", Press(XK_at, Mod5Mask, XK_q), Key::Char('@')},
      {"Pause with Ctrl, unshifted", Press(XK_Pause, ControlMask), Key::Break()},
      {"Pause alone", Press(XK_Pause), std::nullopt},
      {"Delete character", Press(0x7f), std::nullopt},
      {"Shift alone", Press(XK_Shift_L, ShiftMask), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOfPress(c.press), c.expected) << c.name;
}

TEST(X11Keys, EveryLegacyCyrillicKeysymTypesItsLetter) {
  // Both cases of the Russian alphabet sit in the legacy block in one order, lower case first.
  const std::u32string lower = U"юабцдефгхийклмнопярстужвьызшэщчъ";
  // Must keep the order and length of the lower-case string, since the loop below takes its bound
  // from that one alone. Both are UTF-32, so one index is one letter and also its offset in the
  // keysym block.
  const std::u32string upper = U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
  // The 32 letters fill 0x6c0 to 0x6df in lower case and 0x6e0 to 0x6ff in upper: an i of 1 checks
  // 0x6c1 against the small a and 0x6e1 against the capital.
  for (size_t i = 0; i < lower.size(); ++i) {
    EXPECT_EQ(UnicodeOfKeysym(0x6c0 + i), lower[i]) << std::hex << 0x6c0 + i;
    EXPECT_EQ(UnicodeOfKeysym(0x6e0 + i), upper[i]) << std::hex << 0x6e0 + i;
  }
  // Yo and the Ukrainian and Belarusian letters lie outside those two runs, so the loop doesn't
  // reach them.
  EXPECT_EQ(UnicodeOfKeysym(XK_Cyrillic_IO), U'Ё');
  EXPECT_EQ(UnicodeOfKeysym(XK_Ukrainian_yi), U'ї');
  EXPECT_EQ(UnicodeOfKeysym(XK_Byelorussian_SHORTU), U'Ў');
  // An arrow has a keysym but no character, which must come back as nullopt and not as some code
  // point.
  EXPECT_EQ(UnicodeOfKeysym(XK_Up), std::nullopt);
}

TEST(X11Keys, AltEnterTogglesFullScreenAndPlainEnterDoesNot) {
  EXPECT_TRUE(IsFullscreenToggle(Press(XK_Return, Mod1Mask)));
  // Num Lock adds its own bit to the state, so the Alt bit has to be tested by itself: comparing
  // the whole state with Mod1Mask would fail here.
  EXPECT_TRUE(IsFullscreenToggle(Press(XK_KP_Enter, Mod1Mask | Mod2Mask)));
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_Return)));
  // Another modifier doesn't stand in for Alt, and in the next check Alt with another key isn't
  // enough either.
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_Return, ControlMask)));
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_a, Mod1Mask)));
}

TEST(X11Keys, CopyAndPasteKeysAreTheClipboardsAndNoOthers) {
  struct Case {
    const char* name;
    X11KeyPress press;
    ClipboardAction action;
  };
  // Shift makes no difference to Ctrl+C and Ctrl+V, but it decides for Insert: Ctrl alone copies,
  // Shift alone pastes, and both together do nothing. Alt held with Ctrl+V cancels the paste. On a
  // Russian layout alone the letter comes from the key's place, so the es key counts as C, though
  // only while Ctrl is down.
  const Case cases[] = {
      {"Ctrl+C", Press(XK_c, ControlMask), ClipboardAction::kCopy},
      {"Ctrl+Shift+C", Press(XK_C, ControlMask | ShiftMask, XK_c), ClipboardAction::kCopy},
      {"Ctrl+C, Russian layout", Press(XK_Cyrillic_es, ControlMask, XK_c), ClipboardAction::kCopy},
      {"Ctrl+C, Russian layout alone", RussianOnly(XK_Cyrillic_es, 'c', ControlMask),
       ClipboardAction::kCopy},
      {"Ctrl+V, Russian layout alone", RussianOnly(XK_Cyrillic_em, 'v', ControlMask),
       ClipboardAction::kPaste},
      {"Ctrl+Shift+V, Russian layout alone",
       RussianOnly(XK_Cyrillic_EM, 'v', ControlMask | ShiftMask), ClipboardAction::kPaste},
      {"Ctrl+X, Russian layout alone", RussianOnly(XK_Cyrillic_che, 'x', ControlMask),
       ClipboardAction::kNone},
      {"C, Russian layout alone", RussianOnly(XK_Cyrillic_es, 'c'), ClipboardAction::kNone},
      {"Ctrl+Insert", Press(XK_Insert, ControlMask), ClipboardAction::kCopy},
      {"Ctrl+keypad Insert", Press(XK_KP_Insert, ControlMask), ClipboardAction::kCopy},
      {"Ctrl+V", Press(XK_v, ControlMask), ClipboardAction::kPaste},
      {"Shift+Insert", Press(XK_Insert, ShiftMask), ClipboardAction::kPaste},
      {"C", Press(XK_c), ClipboardAction::kNone},
      {"Insert", Press(XK_Insert), ClipboardAction::kNone},
      {"Ctrl+Shift+Insert", Press(XK_Insert, ControlMask | ShiftMask), ClipboardAction::kNone},
      {"Ctrl+Alt+V", Press(XK_v, ControlMask | Mod1Mask), ClipboardAction::kNone},
      {"Ctrl+X", Press(XK_x, ControlMask), ClipboardAction::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipboardActionOf(c.press), c.action) << c.name;
}

}  // namespace
}  // namespace olt
