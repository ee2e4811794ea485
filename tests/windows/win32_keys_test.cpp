#include "backends/win32/win32_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

namespace olt {
namespace {

TEST(Win32Keys, KeysWithoutCharactersGiveTheirScanCodes) {
  struct Case {
    unsigned virtualKey;
    bool ctrl, alt;
    std::optional<Key> key;
  };
  for (const Case& c : {
           Case{VK_UP, false, false, Key::Extended(72)},
           Case{VK_NEXT, false, false, Key::Extended(81)},
           Case{VK_DELETE, false, false, Key::Extended(83)},
           Case{VK_F1, false, false, Key::Extended(59)},
           // F10 comes as a system key; it is a key like the others all the same.
           Case{VK_F10, false, false, Key::Extended(68)},
           Case{VK_F11, false, false, Key::Extended(133)},
           Case{VK_F12, false, false, Key::Extended(134)},
           Case{VK_UP, false, true, Key::Extended(72)},
           Case{VK_RETURN, false, false, Key::Char(13)},
           Case{VK_RETURN, true, false, Key::Char(13)},
           Case{VK_ESCAPE, false, false, Key::Char(27)},
           Case{VK_BACK, false, false, Key::Char(8)},
           Case{VK_TAB, false, false, Key::Char(9)},
           Case{'A', true, false, Key::Char(1)},
           Case{'S', true, false, Key::Char(19)},
           Case{'Z', true, false, Key::Char(26)},
           Case{VK_CANCEL, true, false, Key::Break()},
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
  EXPECT_FALSE(IsFullscreenToggle(VK_F4, true));
}

}  // namespace
}  // namespace olt
