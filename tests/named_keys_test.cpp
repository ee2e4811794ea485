/*
 * Checks the table of named keys entry by entry against a separate list of expected cases, then
 * the lookups from name to key and from key to name. Table order matters, because a key with two
 * names is written by the earlier one.
 */
#include "platform/named_keys.h"

#include <gtest/gtest.h>

#include "support/named_key_cases.h"

namespace olt {
namespace {

TEST(NamedKeys, TheTableHoldsEveryNameWithItsKeyInOrder) {
  // Stops the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(kNamedKeys.size(), testing::kNamedKeyCases.size());
  for (size_t i = 0; i < kNamedKeys.size(); ++i) {
    EXPECT_EQ(kNamedKeys[i].name, testing::kNamedKeyCases[i].name) << "entry " << i;
    EXPECT_EQ(kNamedKeys[i].key, testing::kNamedKeyCases[i].key) << kNamedKeys[i].name;
  }
}

TEST(NamedKeys, ANameIsFoundOnlyAsItIsSpelt) {
  for (const testing::NamedKeyCase& c : testing::kNamedKeyCases) {
    EXPECT_EQ(FindNamedKey(c.name), c.key) << c.name;
  }
  // Near misses in case, spacing, braces and number; a wait is no named key either.
  for (const char* name : {"", "enter", "ENTER", "Enter ", "{Enter}", "F0", "F01", "F13", "Ctrl-a",
                           "Ctrl-", "Ctrl-1", "Break", "Wait:10"}) {
    EXPECT_EQ(FindNamedKey(name), std::nullopt) << name;
  }
}

// Keys with two names are named by the first; a character key, and a scan code no key has,
// have none.
TEST(NamedKeys, AKeyIsNamedByItsFirstName) {
  struct Case {
    Key key;
    std::optional<std::string_view> name;
  };
  // Ctrl-A is 1, so Ctrl-M, Ctrl-I and Ctrl-H share 13, 9 and 8 with earlier names; 10 stays
  // Ctrl-J.
  for (const Case& c :
       {Case{Key::Char(13), "Enter"}, Case{Key::Char(9), "Tab"}, Case{Key::Char(8), "Backspace"},
        Case{Key::Char(10), "Ctrl-J"}, Case{Key::Extended(133), "F11"},
        Case{Key::Break(), "Ctrl-Break"}, Case{Key::Char('a'), std::nullopt},
        Case{Key::Char('{'), std::nullopt}, Case{Key::Extended(0), std::nullopt},
        Case{Key::Extended(84), std::nullopt}}) {
    EXPECT_EQ(NameOfKey(c.key), c.name) << int{c.key.code} << "/" << int{c.key.scan};
  }
}

}  // namespace
}  // namespace olt
