/*
 * Checks how SDL key presses and text events become the program's keys, and which presses are kept
 * for full screen and the clipboard. A translator is given the press first through KeyDown, which
 * answers at once for control and extended keys and gives nothing for keys that type. The text
 * event that follows goes to Text, which turns UTF-8 into CP866 codes and still depends on the
 * modifiers and the place of the press before it. Most tables therefore use a new translator for
 * each case, so that no press leaks into the next. The full-screen and clipboard checks need no
 * translator: they judge a single press by itself.
 */
#include "backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/named_key_cases.h"

namespace olt {
namespace {

// Builds a press as SDL would report it. The scancode stays unknown unless a case names one, so
// that a case which passes without it shows the keycode alone was enough.
SDL_Keysym Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                 SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Keysym keysym{};
  keysym.sym = sym;
  keysym.mod = mod;
  keysym.scancode = scancode;
  return keysym;
}

// An expected nullopt means that KeyDown gives no key, either because the character comes with the
// text event or because the press means nothing to the program.
struct KeyDownCase {
  const char* name;
  SDL_Keysym keysym;
  std::optional<Key> expected;
};

// A key press, and the text SDL sends after it for a key that types a character.
struct SdlPress {
  SDL_Keysym keysym;
  // Only a key that types needs this; of the keys listed by name below, that is Space.
  const char* text = "";
};

// Every named key as a US keyboard presses it.
TEST(SdlKeys, EveryNamedKeyGivesItsKey) {
  std::vector<testing::NamedPress<SdlPress>> presses = {
      {"Enter", {Press(SDLK_RETURN)}},
      {"Esc", {Press(SDLK_ESCAPE)}},
      {"Backspace", {Press(SDLK_BACKSPACE)}},
      {"Tab", {Press(SDLK_TAB)}},
      {"Space", {Press(SDLK_SPACE), " "}},
      {"Up", {Press(SDLK_UP)}},
      {"Down", {Press(SDLK_DOWN)}},
      {"Left", {Press(SDLK_LEFT)}},
      {"Right", {Press(SDLK_RIGHT)}},
      {"Home", {Press(SDLK_HOME)}},
      {"End", {Press(SDLK_END)}},
      {"PgUp", {Press(SDLK_PAGEUP)}},
      {"PgDn", {Press(SDLK_PAGEDOWN)}},
      {"Ins", {Press(SDLK_INSERT)}},
      {"Del", {Press(SDLK_DELETE)}},
      {"F1", {Press(SDLK_F1)}},
      {"F2", {Press(SDLK_F2)}},
      {"F3", {Press(SDLK_F3)}},
      {"F4", {Press(SDLK_F4)}},
      {"F5", {Press(SDLK_F5)}},
      {"F6", {Press(SDLK_F6)}},
      {"F7", {Press(SDLK_F7)}},
      {"F8", {Press(SDLK_F8)}},
      {"F9", {Press(SDLK_F9)}},
      {"F10", {Press(SDLK_F10)}},
      {"F11", {Press(SDLK_F11)}},
      {"F12", {Press(SDLK_F12)}},
      {"Ctrl-Break", {Press(SDLK_PAUSE, KMOD_LCTRL)}},
  };
  // SDL numbers its letter keycodes in a row from SDLK_a, so adding i picks the letter: an i of 3
  // is the D key.
  testing::AddCtrlLetters(presses, [](int i) { return SdlPress{Press(SDLK_a + i, KMOD_LCTRL)}; });
  testing::ExpectEveryNamedKey(presses, [](const SdlPress& press) -> std::optional<Key> {
    SdlKeyTranslator translator;
    // Same order as SDL's events: the text is looked at only when the press itself gave no key, so
    // a key cannot be counted twice.
    if (const std::optional<Key> key = translator.KeyDown(press.keysym)) return key;
    const std::vector<Key> typed = translator.Text(press.text);
    // Exactly one key must come of the text; none or several count as no match.
    if (typed.size() != 1) return std::nullopt;
    return typed.front();
  });
}

// Ctrl with a letter gives the letter's place in the alphabet, with or without Shift: D is 4, F is
// 6, S is 19. When the layout gives no usable keycode, the scancode decides instead, as for Ctrl
// with the S key and for Ctrl+Break. Adding Alt to Ctrl cancels the control code.
TEST(SdlKeys, KeyEventsGiveTheirCodes) {
  const std::vector<KeyDownCase> cases = {
      {"keypad Enter", Press(SDLK_KP_ENTER), Key::Char(13)},
      {"arrow with Shift", Press(SDLK_DOWN, KMOD_LSHIFT), Key::Extended(80)},
      {"keypad 8 without Num Lock", Press(SDLK_KP_8), Key::Extended(72)},
      {"keypad . without Num Lock", Press(SDLK_KP_PERIOD), Key::Extended(83)},
      {"keypad 8 with Num Lock types by text", Press(SDLK_KP_8, KMOD_NUM), std::nullopt},
      {"Ctrl+D", Press(SDLK_d, KMOD_RCTRL), Key::Char(4)},
      {"Ctrl+Shift+F", Press(SDLK_f, KMOD_LCTRL | KMOD_LSHIFT), Key::Char(6)},
      // A Cyrillic layout reports its letter keys by their place on the keyboard.
      {"Ctrl+letter key of another layout", Press(SDLK_UNKNOWN, KMOD_LCTRL, SDL_SCANCODE_S),
       Key::Char(19)},
      {"Ctrl+Alt+A", Press(SDLK_a, KMOD_LCTRL | KMOD_LALT), std::nullopt},
      {"Ctrl+Break reported by place", Press(SDLK_UNKNOWN, KMOD_RCTRL, SDL_SCANCODE_PAUSE),
       Key::Break()},
      {"Break key", Press(SDLK_CANCEL), Key::Break()},
      {"Pause alone", Press(SDLK_PAUSE), std::nullopt},
      // Character keys are delivered by their text event only, so they count once.
      {"letter", Press(SDLK_a), std::nullopt},
      {"Space", Press(SDLK_SPACE), std::nullopt},
      {"digit", Press(SDLK_7), std::nullopt},
      {"Alt+letter", Press(SDLK_x, KMOD_LALT), std::nullopt},
      {"Shift alone", Press(SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt},
  };
  for (const auto& c : cases) {
    SdlKeyTranslator translator;
    EXPECT_EQ(translator.KeyDown(c.keysym), c.expected) << c.name;
  }
}

// The codes are what Text must return in order; an empty list means that the whole text is
// dropped.
struct TextCase {
  const char* name;
  SDL_Keysym before;  // the key press that the text event follows
  const char* text;
  std::vector<uint8_t> codes;
};

// A character without a CP866 code is normally dropped, but on the number row the key's digit
// takes its place. So "ą" gives nothing from an unknown key and '1' from the 1 key, while "ж" from
// the 2 key has a code, 0xA6, and is typed as itself. Held Ctrl or left Alt suppresses the text;
// right Alt does not, since AltGr is needed to type characters such as '@'.
TEST(SdlKeys, TextEventsGiveCp866Codes) {
  const std::vector<TextCase> cases = {
      {"digit", Press(SDLK_1), "1", {'1'}},
      {"Space", Press(SDLK_SPACE), " ", {32}},
      {"capital with Shift", Press(SDLK_f, KMOD_LSHIFT), "F", {'F'}},
      {"Cyrillic capital", Press(SDLK_UNKNOWN, KMOD_LSHIFT), "Ж", {0x86}},
      {"Cyrillic small", Press(SDLK_UNKNOWN), "я", {0xEF}},
      {"Cyrillic Yo", Press(SDLK_UNKNOWN), "ё", {0xF1}},
      {"several characters at once", Press(SDLK_UNKNOWN), "1Фz", {'1', 0x94, 'z'}},
      {"a character CP866 lacks is dropped", Press(SDLK_UNKNOWN), "ą", {}},
      {"only the lacking one is dropped", Press(SDLK_UNKNOWN), "aąb", {'a', 'b'}},
      // A Lithuanian layout's number row: the key's digit stands for a letter without a code.
      {"number row 1 typing a letter without a code",
       Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_1),
       "ą",
       {'1'}},
      {"number row 0 typing a letter without a code",
       Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_0),
       "“",
       {'0'}},
      {"number row typing a letter with a code",
       Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_2),
       "ж",
       {0xA6}},
      // French AZERTY's number row: é and à have no code and give their digits, & and ( have
      // codes and are typed, and with Shift the digits come as the layout shows them.
      {"AZERTY 2 typing é", Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_2), "é", {'2'}},
      {"AZERTY 0 typing à", Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_0), "à", {'0'}},
      {"AZERTY 1 typing &", Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_1), "&", {'&'}},
      {"AZERTY 5 typing (", Press(SDLK_UNKNOWN, KMOD_NONE, SDL_SCANCODE_5), "(", {'('}},
      {"AZERTY Shift+1", Press(SDLK_UNKNOWN, KMOD_LSHIFT, SDL_SCANCODE_1), "1", {'1'}},
      {"with Ctrl held", Press(SDLK_a, KMOD_LCTRL), "a", {}},
      {"with left Alt held", Press(SDLK_a, KMOD_LALT), "a", {}},
      {"AltGr types", Press(SDLK_q, KMOD_RALT), "@", {'@'}},
      {"control character in text", Press(SDLK_UNKNOWN), "\x7f", {}},
      {"malformed UTF-8", Press(SDLK_UNKNOWN), "\xC3", {}},
  };
  for (const auto& c : cases) {
    SdlKeyTranslator translator;
    // The result is not needed here: the call is made for what the translator remembers of the
    // press, which Text then relies on.
    translator.KeyDown(c.before);
    std::vector<uint8_t> codes;
    for (const Key& key : translator.Text(c.text)) {
      // Typed text must give plain characters, with neither a scan code nor the break flag, so
      // comparing the codes afterwards is enough.
      EXPECT_EQ(key.scan, 0) << c.name;
      EXPECT_FALSE(key.ctrlBreak) << c.name;
      codes.push_back(key.code);
    }
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

// One translator is kept on purpose. The press of B has to replace the Ctrl remembered from
// Ctrl+A; if it lingered, the "b" would be dropped like the text typed with Ctrl held.
TEST(SdlKeys, ModifiersOfAnEarlierPressDoNotSwallowLaterText) {
  SdlKeyTranslator translator;
  EXPECT_EQ(translator.KeyDown(Press(SDLK_a, KMOD_LCTRL)), Key::Char(1));
  translator.KeyDown(Press(SDLK_b));
  ASSERT_EQ(translator.Text("b").size(), 1u);
}

// Either Enter key works with either Alt. Alt is what decides: Enter alone or with Ctrl is left
// alone, and so is Alt with another key.
TEST(SdlKeys, AltEnterTogglesFullScreenAndPlainEnterDoesNot) {
  EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(IsFullscreenToggle(Press(SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_RETURN)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_RETURN, KMOD_LCTRL)));
  EXPECT_FALSE(IsFullscreenToggle(Press(SDLK_a, KMOD_LALT)));
}

// Letters are matched by their place on the keyboard when the layout is not Latin: the Russian
// cases carry Cyrillic keycodes, and the scancodes for C and V select the action. Shift may
// accompany Ctrl+C, but not Ctrl+Insert, since Ctrl+Insert copies and Shift+Insert pastes. Keypad
// 0 counts as Insert only while Num Lock is off.
TEST(SdlKeys, CopyAndPasteKeysAreTheClipboardsAndNoOthers) {
  struct Case {
    const char* name;
    SDL_Keysym press;
    ClipboardAction action;
  };
  const Case cases[] = {
      {"Ctrl+C", Press(SDLK_c, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+Shift+C", Press(SDLK_c, KMOD_RCTRL | KMOD_LSHIFT), ClipboardAction::kCopy},
      {"Ctrl+C, Russian layout", Press(0x441, KMOD_LCTRL, SDL_SCANCODE_C), ClipboardAction::kCopy},
      {"Ctrl+V, Russian layout", Press(0x43c, KMOD_RCTRL, SDL_SCANCODE_V), ClipboardAction::kPaste},
      {"Ctrl+X, Russian layout", Press(0x447, KMOD_LCTRL, SDL_SCANCODE_X), ClipboardAction::kNone},
      {"Ctrl+Insert", Press(SDLK_INSERT, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+keypad Insert", Press(SDLK_KP_0, KMOD_LCTRL), ClipboardAction::kCopy},
      {"Ctrl+V", Press(SDLK_v, KMOD_LCTRL), ClipboardAction::kPaste},
      {"Shift+Insert", Press(SDLK_INSERT, KMOD_RSHIFT), ClipboardAction::kPaste},
      {"C", Press(SDLK_c), ClipboardAction::kNone},
      {"Insert", Press(SDLK_INSERT), ClipboardAction::kNone},
      {"keypad 0 with Num Lock", Press(SDLK_KP_0, KMOD_LCTRL | KMOD_NUM), ClipboardAction::kNone},
      {"Ctrl+Shift+Insert", Press(SDLK_INSERT, KMOD_LCTRL | KMOD_LSHIFT), ClipboardAction::kNone},
      {"Ctrl+Alt+C", Press(SDLK_c, KMOD_LCTRL | KMOD_LALT), ClipboardAction::kNone},
      {"Ctrl+X", Press(SDLK_x, KMOD_LCTRL), ClipboardAction::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ClipboardActionOf(c.press), c.action) << c.name;
}

}  // namespace
}  // namespace olt
