// The five menus of a translation, drawn in each language as they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang_text.h"
#include "core/screens.h"
#include "platform/draw/cp866.h"
#include "support/entry_frame.h"
#include "support/menu_frame.h"

namespace olt::testing {
namespace {

// One row of the test: the screen function to run, the language to run it in, and the texts its
// menu must show, in drawing order.
struct MenuCase {
  void (*screen)(Context&);
  int16_t language;
  std::vector<std::string> items;  // UTF-8, first to last
};

// A menu as it waits for its first key: frame, the box on the first item, every text.
Framebuffer OpenedMenu(const std::vector<std::string>& items) {
  // The converted strings stay in this local until MenuFrame returns, so the list built from their
  // range can rely on them whether it copies them or refers to them.
  std::vector<std::string> cp866;
  for (const std::string& item : items) cp866.push_back(Utf8ToCp866(item));
  return MenuFrame({cp866.begin(), cp866.end()}, layout::kMenuBoxRight);
}

// Fifteen rows, five menus in three languages. Each row runs its screen and compares the whole
// picture with one built here from the expected texts, so a wrong text, a missing item or a
// changed order all show as a difference.
TEST(TranslationMenus, ItemsInEveryLanguage) {
  // The texts must match what the program draws, spelling and order included, so a text changed in
  // a menu has to be changed here too. The first menu has five items; the others have four, as
  // each leaves out its own base: ToBinaryMenu offers 8, 16 and 10, then the way back.
  const MenuCase cases[] = {
      {TranslationMenu,
       kRussian,
       {"ПЕРЕВОД В ДВОИЧНУЮ ", "ПЕРЕВОД В ВОСМИРИЧНУЮ", "ПЕРЕВОД В ШЕСНАДЦАТЕРИЧНУЮ",
        "ПЕРЕВОД В ДЕСЯТИЧНУЮ", "ВЕРНУТЬСЯ НАЗАД"}},
      {TranslationMenu,
       kEnglish,
       {"TRANSLATION TO BINARY SYS.", "TRANSLATION TO OCTAL SYS.", "TRANSLATION TO HEX. SYS.",
        "TRANSLATION TO DECIMAL SYS.", "RETURN"}},
      {TranslationMenu,
       kLithuanian,
       {"VERTIMAS I 2 SIS.", "VERTIMAS I 8 SIS.", "VERTIMAS I 16 SYS.", "VERTIMAS I 10 SYS.",
        "ATGAL"}},
      {ToBinaryMenu,
       kRussian,
       {"ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ", "ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ", "ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ",
        "ВЕРНУТЬСЯ НАЗАД"}},
      {ToBinaryMenu,
       kEnglish,
       {"TRANSLATION FROM OCTAL SYS.", "TRANSLATION FROM HEX.SYS.", "TRANSLATION FROM DEC. SYS.",
        "RETURN"}},
      {ToBinaryMenu,
       kLithuanian,
       {"VERTIMAS IS 8 SYS.", "VERTIMAS IS 16 SYS.", "VERTMIMAS IS 10.SYS.", "ATGAL"}},
      {ToOctalMenu,
       kRussian,
       {"ПЕРЕВОД ИЗ ДВОИЧНОЙ", "ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ", "ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ",
        "ВЕРНУТЬСЯ НАЗАД"}},
      {ToOctalMenu,
       kEnglish,
       {"TRANSLATION FROM BINARY SYS.", "TRANSLATION FROM HEX. SYS.", "TRANSLATION FROM DEC. SYS.",
        "RETURN"}},
      {ToOctalMenu,
       kLithuanian,
       {"VERTIMAS IS 2 SYS.", "VERTIMAS IS 16 SYS.", "VERTMIMAS IS 10.SYS.", "ATGAL"}},
      {ToHexMenu,
       kRussian,
       {"ПЕРЕВОД ИЗ ДВОИЧНОЙ", "ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ", "ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ",
        "ВЕРНУТЬСЯ НАЗАД"}},
      {ToHexMenu,
       kEnglish,
       {"TRANSLATION FROM BINARY SYS.", "TRANSLATION FROM OCTAL SYS.", "TRANSLATION FROM DEC. SYS.",
        "RETURN"}},
      {ToHexMenu,
       kLithuanian,
       {"VERTIMAS IS 2 SYS.", "VERTIMAS IS 8 SYS.", "VERTIMAS IS 10 SYS.", "ATGAL"}},
      {ToDecimalMenu,
       kRussian,
       {"ПЕРЕВОД ИЗ ДВОИЧНОЙ", "ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ", "ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ",
        "ВЕРНУТЬСЯ НАЗАД"}},
      {ToDecimalMenu,
       kEnglish,
       {"FROM BINARY SISTEM", "FROM OCTAL SISTEM", "FROM HEXADECIMAL SISTEM", "RETURN"}},
      {ToDecimalMenu, kLithuanian, {"IS 2 SISTEMA", "IS 8 SISTEMA", "IS 16 SISTEMA", "RETURN"}},
  };
  for (const MenuCase& c : cases) {
    const ScreenRun run = RunScreen(c.screen, c.language, "");
    // The description is empty when the frames are equal and otherwise becomes the failure text.
    // EXPECT lets the remaining rows run after one differs.
    EXPECT_EQ(DescribeDifference(run.Frame(), OpenedMenu(c.items)), "") << c.items.front();
  }
}

}  // namespace
}  // namespace olt::testing
