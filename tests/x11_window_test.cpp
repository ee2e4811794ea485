/*
 * Checks how X11 key presses turn into the program's key codes, full-screen toggles and clipboard
 * actions, and how the window modules to load are chosen. Presses are built as plain values by one
 * helper and handed to the conversion functions, and the backend and display names are passed as
 * plain strings, so no test here opens a window itself. Most tests walk a table of named rows and
 * compare with EXPECT, so one failing row is reported by name and the rest still run. The tests
 * share no state and may run in any order.
 */
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/window/window_loader.h"
// After GoogleTest, whose templates use names that X's headers define as macros (None).
#include "backends/x11/x11_keys.h"

namespace olt {
namespace {

// The plain keysym is what the key gives without modifiers, in the layout's first group. Left out,
// it repeats the keysym, so a row names it only where the two differ: Shift+F is XK_F with plain
// XK_f.
X11KeyPress Press(KeySym keysym, unsigned state = 0, KeySym plain = NoSymbol) {
  // The fields go in as keysym, plain, state, which is not the order of the parameters.
  return {keysym, plain == NoSymbol ? keysym : plain, state};
}

struct PressCase {
  const char* name;
  X11KeyPress press;
  // Empty when the press must give the program no key at all.
  std::optional<Key> expected;
};

TEST(X11Keys, PressesGiveTheirCodes) {
  // The rows pin which part of a press decides. Num Lock's Mod2Mask changes nothing itself: keypad
  // 8 types '8' or acts as Up by its keysym. Ctrl gives a letter's place in the alphabet (S is 19,
  // Z is 26), found through the plain keysym on a Cyrillic layout. Typed characters come out in
  // CP866, so keysym 0x1000444, which is 0x1000000 plus U+0444, gives 0xE4.
  const std::vector<PressCase> cases = {
      {"Enter", Press(XK_Return), Key::Char(13)},
      {"keypad Enter", Press(XK_KP_Enter), Key::Char(13)},
      {"Esc", Press(XK_Escape), Key::Char(27)},
      {"Backspace", Press(XK_BackSpace), Key::Char(8)},
      {"Tab", Press(XK_Tab), Key::Char(9)},
      {"Shift+Tab", Press(XK_ISO_Left_Tab, ShiftMask, XK_Tab), Key::Char(9)},
      {"Up", Press(XK_Up), Key::Extended(72)},
      {"Down", Press(XK_Down), Key::Extended(80)},
      {"Left", Press(XK_Left), Key::Extended(75)},
      {"Right", Press(XK_Right), Key::Extended(77)},
      {"Home", Press(XK_Home), Key::Extended(71)},
      {"End", Press(XK_End), Key::Extended(79)},
      {"PgUp", Press(XK_Prior), Key::Extended(73)},
      {"PgDn", Press(XK_Next), Key::Extended(81)},
      {"Ins", Press(XK_Insert), Key::Extended(82)},
      {"Del", Press(XK_Delete), Key::Extended(83)},
      {"F1", Press(XK_F1), Key::Extended(59)},
      {"F5", Press(XK_F5), Key::Extended(63)},
      {"F10", Press(XK_F10), Key::Extended(68)},
      {"F11", Press(XK_F11), Key::Extended(133)},
      {"F12", Press(XK_F12), Key::Extended(134)},
      {"arrow with Shift", Press(XK_Down, ShiftMask), Key::Extended(80)},
      {"keypad 8 without Num Lock", Press(XK_KP_Up, 0, XK_KP_Up), Key::Extended(72)},
      {"keypad . without Num Lock", Press(XK_KP_Delete), Key::Extended(83)},
      {"keypad 8 with Num Lock", Press(XK_KP_8, Mod2Mask, XK_KP_Up), Key::Char('8')},
      {"keypad + ", Press(XK_KP_Add), Key::Char('+')},
      {"letter", Press(XK_a), Key::Char('a')},
      {"capital with Shift", Press(XK_F, ShiftMask, XK_f), Key::Char('F')},
      {"digit", Press(XK_7), Key::Char('7')},
      {"Space", Press(XK_space), Key::Char(32)},
      {"Cyrillic capital, legacy keysym", Press(XK_Cyrillic_ZHE, ShiftMask, XK_semicolon),
       Key::Char(0x86)},
      {"Cyrillic small, legacy keysym", Press(XK_Cyrillic_ya, 0, XK_z), Key::Char(0xEF)},
      {"Cyrillic Yo, legacy keysym", Press(XK_Cyrillic_io, 0, XK_grave), Key::Char(0xF1)},
      {"Cyrillic small, Unicode keysym", Press(0x1000444), Key::Char(0xE4)},
      {"numero sign", Press(XK_numerosign), Key::Char(0xFC)},
      {"a character CP866 lacks", Press(XK_aogonek), std::nullopt},
      {"Ctrl+A", Press(XK_a, ControlMask), Key::Char(1)},
      {"Ctrl+Z", Press(XK_z, ControlMask), Key::Char(26)},
      {"Ctrl+Shift+F", Press(XK_F, ControlMask | ShiftMask, XK_f), Key::Char(6)},
      // A Cyrillic layout's letter key names its Ctrl letter by the first group's letter.
      {"Ctrl+letter key of another layout", Press(XK_Cyrillic_yeru, ControlMask, XK_s),
       Key::Char(19)},
      {"Ctrl+Alt+A", Press(XK_a, ControlMask | Mod1Mask), std::nullopt},
      {"Ctrl+digit", Press(XK_1, ControlMask), std::nullopt},
      {"left Alt+letter", Press(XK_x, Mod1Mask), std::nullopt},
      {"AltGr types", Press(XK_at, Mod5Mask, XK_q), Key::Char('@')},
      {"Ctrl+Pause", Press(XK_Break, ControlMask, XK_Pause), Key::Break()},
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
  // Must match the lower-case string letter for letter, since one index reads both.
  const std::u32string upper = U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
  for (size_t i = 0; i < lower.size(); ++i) {
    EXPECT_EQ(UnicodeOfKeysym(0x6c0 + i), lower[i]) << std::hex << 0x6c0 + i;
    EXPECT_EQ(UnicodeOfKeysym(0x6e0 + i), upper[i]) << std::hex << 0x6e0 + i;
  }
  // These three keysyms lie below 0x6c0, outside the two runs the loop covers.
  EXPECT_EQ(UnicodeOfKeysym(XK_Cyrillic_IO), U'Ё');
  EXPECT_EQ(UnicodeOfKeysym(XK_Ukrainian_yi), U'ї');
  EXPECT_EQ(UnicodeOfKeysym(XK_Byelorussian_SHORTU), U'Ў');
  // A key that types no character gives an empty result, not a zero character.
  EXPECT_EQ(UnicodeOfKeysym(XK_Up), std::nullopt);
}

TEST(X11Keys, AltEnterTogglesFullScreenAndPlainEnterDoesNot) {
  EXPECT_TRUE(IsFullscreenToggle(Press(XK_Return, Mod1Mask)));
  // Num Lock being on must not stop the toggle, so the state can't be compared with Mod1Mask
  // alone.
  EXPECT_TRUE(IsFullscreenToggle(Press(XK_KP_Enter, Mod1Mask | Mod2Mask)));
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_Return)));
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_Return, ControlMask)));
  EXPECT_FALSE(IsFullscreenToggle(Press(XK_a, Mod1Mask)));
}

TEST(X11Keys, CopyAndPasteKeysAreTheClipboardsAndNoOthers) {
  struct Case {
    const char* name;
    X11KeyPress press;
    ClipboardAction action;
  };
  // Shift is let through with Ctrl+C but not with Ctrl+Insert: Insert copies with Ctrl and pastes
  // with Shift, so both together mean neither. The Russian row is known by its plain keysym, XK_c.
  const Case cases[] = {
      {"Ctrl+C", Press(XK_c, ControlMask), ClipboardAction::kCopy},
      {"Ctrl+Shift+C", Press(XK_C, ControlMask | ShiftMask, XK_c), ClipboardAction::kCopy},
      {"Ctrl+C, Russian layout", Press(XK_Cyrillic_es, ControlMask, XK_c), ClipboardAction::kCopy},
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

TEST(WindowModules, ChosenByTheVariableElseByTheDisplay) {
  struct Case {
    // Null stands for an unset variable; an empty one must give the same choice.
    const char* backend;
    const char* display;
    // Compared as a vector, so the order counts: with a display, the X11 module comes before the
    // other one.
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {nullptr, ":0", {"olt-window-x11.so", "olt-window.so"}},
      {"", ":0", {"olt-window-x11.so", "olt-window.so"}},
      {nullptr, nullptr, {"olt-window.so"}},
      {nullptr, "", {"olt-window.so"}},
      {"sdl", ":0", {"olt-window.so"}},
      {"x11", ":0", {"olt-window-x11.so"}},
      {"x11", nullptr, {"olt-window-x11.so"}},
  };
  for (const auto& c : cases) {
    const WindowModules modules = ChooseWindowModules(c.backend, c.display);
    // The labels tell a null apart from an empty string, which prints as nothing.
    EXPECT_EQ(modules.names, c.names) << (c.backend ? c.backend : "(unset)") << " on "
                                      << (c.display ? c.display : "(no display)");
    EXPECT_EQ(modules.error, "");
  }
}

TEST(WindowModules, AnUnknownBackendIsNamedInTheError) {
  const WindowModules modules = ChooseWindowModules("wayland", ":0");
  // An unknown name yields no modules, even with a display present, rather than falling back to
  // the default choice.
  EXPECT_TRUE(modules.names.empty());
  EXPECT_NE(modules.error.find("'wayland'"), std::string::npos) << modules.error;
  // The message must also list the accepted names, in this order.
  EXPECT_NE(modules.error.find("sdl, x11"), std::string::npos) << modules.error;
}

}  // namespace
}  // namespace olt
