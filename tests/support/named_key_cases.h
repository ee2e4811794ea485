#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace olt::testing {

// Every named key and the key it must give, written out here rather than taken from the
// program's table, so that a wrong code there fails the tests of the key script, the windows
// and the page. In the table's order.
struct NamedKeyCase {
  std::string_view name;
  Key key;
};

inline constexpr std::array<NamedKeyCase, 54> kNamedKeyCases = {{
    {"Enter", Key::Char(13)},    {"Esc", Key::Char(27)},      {"Backspace", Key::Char(8)},
    {"Tab", Key::Char(9)},       {"Space", Key::Char(32)},    {"Up", Key::Extended(72)},
    {"Down", Key::Extended(80)}, {"Left", Key::Extended(75)}, {"Right", Key::Extended(77)},
    {"Home", Key::Extended(71)}, {"End", Key::Extended(79)},  {"PgUp", Key::Extended(73)},
    {"PgDn", Key::Extended(81)}, {"Ins", Key::Extended(82)},  {"Del", Key::Extended(83)},
    {"F1", Key::Extended(59)},   {"F2", Key::Extended(60)},   {"F3", Key::Extended(61)},
    {"F4", Key::Extended(62)},   {"F5", Key::Extended(63)},   {"F6", Key::Extended(64)},
    {"F7", Key::Extended(65)},   {"F8", Key::Extended(66)},   {"F9", Key::Extended(67)},
    {"F10", Key::Extended(68)},  {"F11", Key::Extended(133)}, {"F12", Key::Extended(134)},
    {"Ctrl-A", Key::Char(1)},    {"Ctrl-B", Key::Char(2)},    {"Ctrl-C", Key::Char(3)},
    {"Ctrl-D", Key::Char(4)},    {"Ctrl-E", Key::Char(5)},    {"Ctrl-F", Key::Char(6)},
    {"Ctrl-G", Key::Char(7)},    {"Ctrl-H", Key::Char(8)},    {"Ctrl-I", Key::Char(9)},
    {"Ctrl-J", Key::Char(10)},   {"Ctrl-K", Key::Char(11)},   {"Ctrl-L", Key::Char(12)},
    {"Ctrl-M", Key::Char(13)},   {"Ctrl-N", Key::Char(14)},   {"Ctrl-O", Key::Char(15)},
    {"Ctrl-P", Key::Char(16)},   {"Ctrl-Q", Key::Char(17)},   {"Ctrl-R", Key::Char(18)},
    {"Ctrl-S", Key::Char(19)},   {"Ctrl-T", Key::Char(20)},   {"Ctrl-U", Key::Char(21)},
    {"Ctrl-V", Key::Char(22)},   {"Ctrl-W", Key::Char(23)},   {"Ctrl-X", Key::Char(24)},
    {"Ctrl-Y", Key::Char(25)},   {"Ctrl-Z", Key::Char(26)},   {"Ctrl-Break", Key::Break()},
}};

// One way a window is told of a named key: the name, and the window's own report of a press.
template <typename Press>
struct NamedPress {
  std::string name;
  Press press;
};

// The names of the Ctrl letters with the press of each: press(i) for letter i (0 for A).
template <typename Press, typename PressOfLetter>
void AddCtrlLetters(std::vector<NamedPress<Press>>& presses, PressOfLetter press) {
  for (int i = 0; i < 26; ++i) {
    presses.push_back({"Ctrl-" + std::string(1, static_cast<char>('A' + i)), press(i)});
  }
}

// Every named key must have a press in presses, and translate must make of it the key the
// name stands for.
template <typename Press, typename Translate>
void ExpectEveryNamedKey(const std::vector<NamedPress<Press>>& presses, Translate translate) {
  for (const NamedKeyCase& c : kNamedKeyCases) {
    const auto named = std::find_if(presses.begin(), presses.end(),
                                    [&](const NamedPress<Press>& p) { return p.name == c.name; });
    if (named == presses.end()) {
      ADD_FAILURE() << "no press gives " << c.name;
      continue;
    }
    EXPECT_EQ(translate(named->press), std::optional<Key>(c.key)) << c.name;
  }
}

}  // namespace olt::testing
