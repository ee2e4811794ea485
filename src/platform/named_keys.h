#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "platform/key.h"

namespace olt {

// A key that has a name: a key script presses it as {Name}, the windows and the page give it
// for their own key identifiers, and --help lists it.
struct NamedKey {
  std::string_view name;
  Key key;
};

// The Ctrl combination of a Latin capital letter: Ctrl-A is 1, Ctrl-Z 26.
constexpr Key CtrlLetter(char letter) {
  return Key::Char(static_cast<uint8_t>(keycode::kCtrlA + (letter - 'A')));
}

// Every named key, in the order --help lists them. Some keys have two names (Ctrl-M is Enter,
// Ctrl-I Tab, Ctrl-H Backspace): a script is written back with the first.
inline constexpr std::array kNamedKeys = {
    NamedKey{"Enter", Key::Char(keycode::kEnter)},
    NamedKey{"Esc", Key::Char(keycode::kEsc)},
    NamedKey{"Backspace", Key::Char(keycode::kBackspace)},
    NamedKey{"Tab", Key::Char(keycode::kTab)},
    NamedKey{"Space", Key::Char(keycode::kSpace)},
    NamedKey{"Up", Key::Extended(scancode::kUp)},
    NamedKey{"Down", Key::Extended(scancode::kDown)},
    NamedKey{"Left", Key::Extended(scancode::kLeft)},
    NamedKey{"Right", Key::Extended(scancode::kRight)},
    NamedKey{"Home", Key::Extended(scancode::kHome)},
    NamedKey{"End", Key::Extended(scancode::kEnd)},
    NamedKey{"PgUp", Key::Extended(scancode::kPgUp)},
    NamedKey{"PgDn", Key::Extended(scancode::kPgDn)},
    NamedKey{"Ins", Key::Extended(scancode::kIns)},
    NamedKey{"Del", Key::Extended(scancode::kDel)},
    NamedKey{"F1", Key::Extended(scancode::kF1)},
    NamedKey{"F2", Key::Extended(scancode::kF2)},
    NamedKey{"F3", Key::Extended(scancode::kF3)},
    NamedKey{"F4", Key::Extended(scancode::kF4)},
    NamedKey{"F5", Key::Extended(scancode::kF5)},
    NamedKey{"F6", Key::Extended(scancode::kF6)},
    NamedKey{"F7", Key::Extended(scancode::kF7)},
    NamedKey{"F8", Key::Extended(scancode::kF8)},
    NamedKey{"F9", Key::Extended(scancode::kF9)},
    NamedKey{"F10", Key::Extended(scancode::kF10)},
    NamedKey{"F11", Key::Extended(scancode::kF11)},
    NamedKey{"F12", Key::Extended(scancode::kF12)},
    NamedKey{"Ctrl-A", CtrlLetter('A')},
    NamedKey{"Ctrl-B", CtrlLetter('B')},
    NamedKey{"Ctrl-C", CtrlLetter('C')},
    NamedKey{"Ctrl-D", CtrlLetter('D')},
    NamedKey{"Ctrl-E", CtrlLetter('E')},
    NamedKey{"Ctrl-F", CtrlLetter('F')},
    NamedKey{"Ctrl-G", CtrlLetter('G')},
    NamedKey{"Ctrl-H", CtrlLetter('H')},
    NamedKey{"Ctrl-I", CtrlLetter('I')},
    NamedKey{"Ctrl-J", CtrlLetter('J')},
    NamedKey{"Ctrl-K", CtrlLetter('K')},
    NamedKey{"Ctrl-L", CtrlLetter('L')},
    NamedKey{"Ctrl-M", CtrlLetter('M')},
    NamedKey{"Ctrl-N", CtrlLetter('N')},
    NamedKey{"Ctrl-O", CtrlLetter('O')},
    NamedKey{"Ctrl-P", CtrlLetter('P')},
    NamedKey{"Ctrl-Q", CtrlLetter('Q')},
    NamedKey{"Ctrl-R", CtrlLetter('R')},
    NamedKey{"Ctrl-S", CtrlLetter('S')},
    NamedKey{"Ctrl-T", CtrlLetter('T')},
    NamedKey{"Ctrl-U", CtrlLetter('U')},
    NamedKey{"Ctrl-V", CtrlLetter('V')},
    NamedKey{"Ctrl-W", CtrlLetter('W')},
    NamedKey{"Ctrl-X", CtrlLetter('X')},
    NamedKey{"Ctrl-Y", CtrlLetter('Y')},
    NamedKey{"Ctrl-Z", CtrlLetter('Z')},
    NamedKey{"Ctrl-Break", Key::Break()},
};

// The key of a name, exactly as the table spells it; none for any other text.
constexpr std::optional<Key> FindNamedKey(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

// The first name of a key; none for a key without one.
constexpr std::optional<std::string_view> NameOfKey(const Key& key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  return std::nullopt;
}

// The key of a name that a key translation table writes: a misspelt name does not compile.
consteval Key NamedKeyOf(std::string_view name) {
  const std::optional<Key> key = FindNamedKey(name);
  if (!key) throw "no key has this name";
  return *key;
}

}  // namespace olt
