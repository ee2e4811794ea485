#include "backends/web/browser_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/named_key_cases.h"

namespace olt {
namespace {

struct BrowserKeyCase {
  const char* name;
  uint32_t code;
  std::optional<Key> expected;
};

// The codes the page's keyboard listener hands over, and the keys the program then reads.
TEST(BrowserKeys, ListenerCodesGiveTheProgramsKeys) {
  const std::vector<BrowserKeyCase> cases = {
      {"Enter", 13, Key::Char(13)},
      {"Ctrl-A", 1, Key::Char(1)},
      {"digit", '7', Key::Char('7')},
      {"Latin capital", 'F', Key::Char('F')},
      {"Cyrillic capital", U'Ж', Key::Char(0x86)},
      {"Cyrillic small", U'я', Key::Char(0xEF)},
      {"Cyrillic Yo", U'ё', Key::Char(0xF1)},
      {"box drawing", U'═', Key::Char(0xCD)},
      {"no CP866 code", U'€', std::nullopt},
      {"Latin with accent", U'é', std::nullopt},
      {"astral character", U'😀', std::nullopt},
      // A NUL would read as the first half of a key without a character.
      {"NUL", 0, std::nullopt},
      {"past Unicode", 0x110000, std::nullopt},
      {"Up", kExtendedKey + 72, Key::Extended(72)},
      {"F12", kExtendedKey + 134, Key::Extended(134)},
      {"extended without a scan code", kExtendedKey, std::nullopt},
      {"extended past a byte", kExtendedKey + 0x100, std::nullopt},
      {"Ctrl-Break", kBreakKey, Key::Break()},
      {"past Ctrl-Break", kBreakKey + 1, std::nullopt},
  };
  for (const BrowserKeyCase& c : cases) {
    EXPECT_EQ(KeyFromBrowser(c.code), c.expected) << c.name;
  }
}

// A press or the wheel on the canvas, and a paste, are codes no key reads as its own.
TEST(BrowserKeys, PointerCodesGiveTheActionAndThePicturePixel) {
  struct Case {
    const char* name;
    uint32_t code;
    std::optional<BrowserPointer> expected;
  };
  const Case cases[] = {
      {"press at the corner", kPointerCode, BrowserPointer{PointerAction::kPress, 0, 0}},
      {"press at the far corner", kPointerCode + (479u << 10) + 639,
       BrowserPointer{PointerAction::kPress, 639, 479}},
      {"wheel up", kPointerCode + (1u << 20) + (150u << 10) + 200,
       BrowserPointer{PointerAction::kWheelUp, 200, 150}},
      {"wheel down", kPointerCode + (2u << 20) + 5,
       BrowserPointer{PointerAction::kWheelDown, 5, 0}},
      {"past the right edge", kPointerCode + 640, std::nullopt},
      {"past the bottom", kPointerCode + (480u << 10), std::nullopt},
      {"no such action", kPointerCode + (3u << 20), std::nullopt},
      {"a paste", kPasteCode, std::nullopt},
      {"a key", 'A', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PointerFromBrowser(c.code), c.expected) << c.name;
  for (const uint32_t code : {kPasteCode, kPointerCode, kPointerCode + (2u << 20) + 7}) {
    EXPECT_EQ(KeyFromBrowser(code), std::nullopt) << code;
  }
}

// The page's table of named keys is written with BrowserCode: each code gives its key back.
TEST(BrowserKeys, EveryNamedKeysCodeGivesItsKey) {
  for (const testing::NamedKeyCase& c : testing::kNamedKeyCases) {
    EXPECT_EQ(KeyFromBrowser(BrowserCode(c.key)), c.key) << c.name;
  }
  EXPECT_EQ(BrowserCode(Key::Char(13)), 13u);
  EXPECT_EQ(BrowserCode(Key::Extended(72)), kExtendedKey + 72);
  EXPECT_EQ(BrowserCode(Key::Break()), kBreakKey);
  EXPECT_EQ(BrowserCode(Key::Char(0x86)), uint32_t{U'Ж'});
}

}  // namespace
}  // namespace olt
