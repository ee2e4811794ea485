#include "backends/xlib/selection_text.h"

#include <gtest/gtest.h>

namespace olt {
namespace {

TEST(SelectionText, Latin1BothWays) {
  struct Case {
    std::string utf8;
    std::string latin1;
  };
  const Case cases[] = {
      {"1111", "1111"},
      {"-1", "-1"},
      {"caf\u00e9 \u00ff", "caf\xE9 \xFF"},
      // Past Latin-1 (Cyrillic, a thin space), and a broken UTF-8 sequence: a '?' each.
      {"\u0416\u2009", "??"},
      {"\xC0\x80", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
  EXPECT_EQ(Utf8FromLatin1("caf\xE9 \xFF"), "caf\u00e9 \u00ff");
  EXPECT_EQ(Utf8FromLatin1("0x1f"), "0x1f");
}

}  // namespace
}  // namespace olt
