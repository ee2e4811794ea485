#include "backends/win32/win32_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/named_key_cases.h"

namespace olt {
namespace {

// A key press (its virtual key and Ctrl), or the character of a WM_CHAR when virtualKey is 0.
struct Win32Press {
  unsigned virtualKey;
  bool ctrl = false;
  unsigned character = 0;
};

// Every named key as a US keyboard presses it.
TEST(Win32Keys, EveryNamedKeyGivesItsKey) {
  std::vector<testing::NamedPress<Win32Press>> presses = {
      {"Enter", {VK_RETURN}},
      {"Esc", {VK_ESCAPE}},
      {"Backspace", {VK_BACK}},
      {"Tab", {VK_TAB}},
      {"Space", {0, false, u' '}},
      {"Up", {VK_UP}},
      {"Down", {VK_DOWN}},
      {"Left", {VK_LEFT}},
      {"Right", {VK_RIGHT}},
      {"Home", {VK_HOME}},
      {"End", {VK_END}},
      {"PgUp", {VK_PRIOR}},
      {"PgDn", {VK_NEXT}},
      {"Ins", {VK_INSERT}},
      {"Del", {VK_DELETE}},
      {"F1", {VK_F1}},
      {"F2", {VK_F2}},
      {"F3", {VK_F3}},
      {"F4", {VK_F4}},
      {"F5", {VK_F5}},
      {"F6", {VK_F6}},
      {"F7", {VK_F7}},
      {"F8", {VK_F8}},
      {"F9", {VK_F9}},
      {"F10", {VK_F10}},
      {"F11", {VK_F11}},
      {"F12", {VK_F12}},
      {"Ctrl-Break", {VK_CANCEL, true}},
  };
  testing::AddCtrlLetters(presses, [](int i) {
    return Win32Press{static_cast<unsigned>('A' + i), true};
  });
  testing::ExpectEveryNamedKey(presses, [](const Win32Press& press) {
    if (press.virtualKey == 0) return KeyFromChar(press.character);
    return KeyFromVirtualKey(press.virtualKey, press.ctrl, false);
  });
}

TEST(Win32Keys, KeysWithoutCharactersGiveTheirScanCodes) {
  struct Case {
    unsigned virtualKey;
    bool ctrl, alt;
    std::optional<Key> key;
  };
  for (const Case& c : {
           // F10 comes as a system key; it is a key like the others all the same.
           Case{VK_F10, false, false, Key::Extended(68)},
           Case{VK_UP, false, true, Key::Extended(72)},
           Case{VK_RETURN, true, false, Key::Char(13)},
           Case{'S', true, false, Key::Char(19)},
           Case{VK_PAUSE, true, false, Key::Break()},
           // Letters come as characters; AltGr (Ctrl with Alt) types them.
           Case{'A', false, false, std::nullopt},
           Case{'A', true, true, std::nullopt},
           Case{'5', true, false, std::nullopt},
           Case{VK_PAUSE, false, false, std::nullopt},
           Case{VK_SHIFT, false, false, std::nullopt},
           Case{VK_MENU, false, true, std::nullopt},
       }) {
    EXPECT_EQ(KeyFromVirtualKey(c.virtualKey, c.ctrl, c.alt), c.key)
        << "virtual key " << c.virtualKey << " ctrl " << c.ctrl << " alt " << c.alt;
  }
}

TEST(Win32Keys, CharactersGiveTheirCp866Codes) {
  struct Case {
    unsigned utf16;
    std::optional<Key> key;
  };
  // CP866 capitals run from 0x80, so Ж, the seventh, is 0x86; ё lies outside the alphabet's run,
  // at 0xF1. 0xD83D is the first half of a surrogate pair, no character by itself.
  for (const Case& c : {
           Case{u'7', Key::Char('7')},
           Case{u' ', Key::Char(32)},
           Case{u'Ж', Key::Char(0x86)},
           Case{u'ё', Key::Char(0xF1)},
           Case{u'я', Key::Char(0xEF)},
           // The control characters that come with Enter, Ctrl+letters and Ctrl+Break (3) have
           // been given by their key presses already.
           Case{13, std::nullopt},
           Case{3, std::nullopt},
           Case{8, std::nullopt},
           Case{0x7F, std::nullopt},
           Case{u'€', std::nullopt},
           Case{0xD83D, std::nullopt},
       }) {
    EXPECT_EQ(KeyFromChar(c.utf16), c.key) << "UTF-16 unit " << c.utf16;
  }
}

// A Lithuanian layout's number row types letters that have no CP866 code: the keys give their
// digits there (scan codes 2 to 11 are 1 ... 9, 0), and nothing elsewhere.
TEST(Win32Keys, TheNumberRowGivesItsDigitsWhereTheLayoutTypesWhatHasNoCode) {
  struct Case {
    unsigned utf16;
    unsigned scanCode;
    std::optional<Key> key;
  };
  for (const Case& c : {
           Case{u'ą', 2, Key::Char('1')}, Case{u'č', 3, Key::Char('2')},
           Case{u'“', 11, Key::Char('0')}, Case{u'ą', 16, std::nullopt},  // the Q key: no digit
           Case{u'Ж', 2, Key::Char(0x86)},  // a character with a code types itself
       }) {
    EXPECT_EQ(KeyFromChar(c.utf16, c.scanCode), c.key)
        << "UTF-16 unit " << c.utf16 << " scan code " << c.scanCode;
  }
}

TEST(Win32Keys, CopyAndPasteKeysAreTheClipboardsAndNoOthers) {
  struct Case {
    const char* name;
    unsigned virtualKey;
    bool ctrl, shift, alt;
    ClipboardAction action;
  };
  const Case cases[] = {
      {"Ctrl+C", 'C', true, false, false, ClipboardAction::kCopy},
      {"Ctrl+Shift+C", 'C', true, true, false, ClipboardAction::kCopy},
      {"Ctrl+Insert", VK_INSERT, true, false, false, ClipboardAction::kCopy},
      {"Ctrl+V", 'V', true, false, false, ClipboardAction::kPaste},
      {"Shift+Insert", VK_INSERT, false, true, false, ClipboardAction::kPaste},
      {"C", 'C', false, false, false, ClipboardAction::kNone},
      {"Insert", VK_INSERT, false, false, false, ClipboardAction::kNone},
      {"Ctrl+Shift+Insert", VK_INSERT, true, true, false, ClipboardAction::kNone},
      {"Ctrl+Alt+V (AltGr)", 'V', true, false, true, ClipboardAction::kNone},
      {"Ctrl+X", 'X', true, false, false, ClipboardAction::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipboardActionOf(c.virtualKey, c.ctrl, c.shift, c.alt), c.action) << c.name;
  }
}

TEST(Win32Keys, AltEnterTogglesFullScreen) {
  EXPECT_TRUE(IsFullscreenToggle(VK_RETURN, true));
  EXPECT_FALSE(IsFullscreenToggle(VK_RETURN, false));
  // Alt alone is not enough: Alt+F4 closes a window and must not be taken for the toggle.
  EXPECT_FALSE(IsFullscreenToggle(VK_F4, true));
}

// Each row: the distances of WM_MOUSEWHEEL one after another, and the notches each completes.
TEST(Win32Wheel, MovesAnItemForEachWholeNotchOfDistance) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notches;
  };
  const Case cases[] = {
      {"a wheel's notch down", {-120}, {-1}},
      {"a wheel's notch up", {120}, {1}},
      {"a touchpad's notch in four steps", {-30, -30, -30, -30}, {0, 0, 0, -1}},
      {"two notches at once", {240}, {2}},
      {"steps that leave a rest", {90, 60, 90}, {0, 1, 1}},
      {"a turn back forgets the rest", {-90, 30, 90}, {0, 0, 1}},
      {"a turn back from up", {100, -100, -20}, {0, 0, -1}},
      {"a notch and a half, then a half", {180, 60}, {1, 1}},
  };
  for (const Case& c : cases) {
    WheelDistance wheel;
    std::vector<int> got;
    for (const int delta : c.deltas) got.push_back(wheel.Turn(delta));
    EXPECT_EQ(got, c.notches) << c.name;
  }
}

TEST(Win32Clipboard, CopiesEndLinesWithCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"17", "17"},
      {"> ONE\nTWO\n", "> ONE\r\nTWO\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"A\r\nB\nC", "A\r\nB\r\nC"},
      {"", ""},
      {"\xD0\x96\n", "\xD0\x96\r\n"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(WithCrLf(text), want) << text;
}

}  // namespace
}  // namespace olt
