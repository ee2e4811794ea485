/*
 * Checks the Help and About pages in three languages against row tables written out here. A table
 * is used in two ways: ExpectedPage draws it into a frame to compare pixel by pixel, and its rows
 * are compared directly with the page's own rows and with the texts recorded on the screen. Pages
 * are reached by a key script from the title screen, or by calling the screen function on a
 * prepared context. The last tests leave the tables aside: they follow a key back to the main menu
 * and work out where rows end, so that nothing touches the frame or overlaps in the e-mail row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/lang_text.h"
#include "core/screens.h"
#include "info/about_page.h"
#include "info/help_page.h"
#include "platform/draw/cp866.h"
#include "support/menu_frame.h"
#include "support/run_script.h"

namespace olt::testing {
namespace {

// The pages as the user must see them: position, size, colour and text (UTF-8) of every row.
struct ExpectedRow {
  // Pixel position of the row's top left corner; rows of one page mostly lie 20 apart.
  int y;
  int x;
  // Text scale: a character is 8 * size pixels square, so 16 at size 2 and 24 at size 3.
  int size;
  int color;
  // Kept as UTF-8 here and turned into CP866 before it is drawn or compared with a page's bytes.
  std::string_view text;
};

// Rows stand in the order in which the page holds them, because the byte test compares by index. A
// heading and the start of its paragraph are two rows with the same y: the first heading has 14
// characters of 16 pixels and covers x 10 to 233, and its paragraph starts at 250.
constexpr ExpectedRow kHelpRussian[] = {
    {30, 230, 3, 9, "ПОМОЩЬ"},
    {80, 10, 2, 12, "ПЕРЕВОД ЧИСЕЛ:"},
    {80, 250, 2, 15, "Когда войдете в меню пе-"},
    {100, 10, 2, 15, "ревода чисел, вы можете выбирать систе-"},
    {120, 10, 2, 15, "му счисления, в которую хотите перевез-"},
    {140, 10, 2, 15, "ти число, после этого, вы должны выб-"},
    {160, 10, 2, 15, "рать систему счисления, из которой вы"},
    {180, 10, 2, 15, "хотите переводить число. После того,"},
    {200, 10, 2, 15, "как система выбрана, вы можете вводить"},
    {220, 10, 2, 15, "число. Если вы решите вернуться назад -"},
    {240, 10, 2, 15, "выберите соответствующую опцию. Когда"},
    {260, 10, 2, 15, "вам надоест вводить числа, нажмите Esc."},
    {280, 10, 2, 12, "ВЫЧИСЛЕНИЯ:"},
    {280, 200, 2, 15, "Когда войдете в меню"},
    {300, 10, 2, 15, "вычисления, сначала вы должны выбрать"},
    {320, 10, 2, 15, "действие, а потом систему счисления, в"},
    {340, 10, 2, 15, "которой находятся числа, над которыми"},
    {360, 10, 2, 15, "вы будете совершать это действие. После"},
    {380, 10, 2, 15, "этого вы можете вводить числа."},
    {400, 10, 2, 12, "УПРАВЛЕНИЕ:"},
    {400, 200, 2, 15, "\"Путешествуйте\" по меню при"},
    {420, 10, 2, 15, "помощи стрелок, вход в опцию и потвер-"},
    {440, 10, 2, 15, "рждение набранного числа - ENTER, выход"},
    {460, 10, 2, 15, "из режима ввода числа - Esc."},
};

// The paragraph beside CALCULATION: starts with three blanks on purpose. The heading has 12
// characters and covers x 10 to 201, while the paragraph's row starts at 200, so the two overlap
// by two pixels; the blanks put the first visible letter at 200 + 48 = 248.
constexpr ExpectedRow kHelpEnglish[] = {
    {30, 230, 3, 9, "HELP"},
    {80, 10, 2, 12, "TRANSLATION:"},
    {80, 250, 2, 15, "When you see translation"},
    {100, 10, 2, 15, "menu you can choose your \"purpose\" sys-"},
    {120, 10, 2, 15, "tem and then your number's system. Now"},
    {140, 10, 2, 15, "you can input a number. When you finish"},
    {160, 10, 2, 15, "your work press Esc. If you are in the"},
    {180, 10, 2, 15, "main menu and want to come back - se-"},
    {200, 10, 2, 15, "lect RETURN option."},
    {220, 10, 2, 12, "CALCULATION:"},
    {220, 200, 2, 15, "   When you see calculation"},
    {240, 10, 2, 15, "menu select a necessary action and"},
    {260, 10, 2, 15, "a system. Now you can input a number."},
    {280, 10, 2, 12, "CONTROL:"},
    {280, 200, 2, 15, "You can control the menu"},
    {300, 10, 2, 15, "with arrows, ENTER - to choose, Esc -"},
    {320, 10, 2, 15, "to exit."},
};

// The row at y 180 ends in a blank. It cannot be seen on the screen, but the byte test fails if an
// editor strips it.
constexpr ExpectedRow kHelpLithuanian[] = {
    {30, 230, 3, 9, "PAGALBA"},
    {80, 10, 2, 12, "VERTIMAS:"},
    {80, 170, 2, 15, "Kai esate vertimu meniu, pa-"},
    {100, 10, 2, 15, "sirinkite sistema i kuria norite versti"},
    {120, 10, 2, 15, "skaiciu, po to pasirinkite sistema is"},
    {140, 10, 2, 15, "kurios norite versti. Dabar galite rin-"},
    {160, 10, 2, 15, "kti skaiciu. Jei atsibodo - spauskite"},
    {180, 10, 2, 15, "Esc, jei norite menu grizti atgal - "},
    {200, 10, 2, 15, "pasirinkite atitinkama meniu opcija."},
    {220, 10, 2, 12, "SKAICIAVIMAI:"},
    {220, 230, 2, 15, "Kai esate skaiciavimu me-"},
    {240, 10, 2, 15, "niu, pasirinkite norima veiksma, po to"},
    {260, 10, 2, 15, "skaiciavimo sistema. Dabar galite rink-"},
    {280, 10, 2, 15, "ti skaicius."},
    {300, 10, 2, 12, "VALDYMAS:"},
    {300, 170, 2, 15, "\"Keliaukite\" po meniu su ro-"},
    {320, 10, 2, 15, "dyklem, ieiti - ENTER, iseiti - Esc."},
};

// The order is not from top to bottom: the connective comes before the e-mail row it shares a y
// with, and the row at 420 comes last, after those at 440 and 460. Sorting the table by y would
// break the comparison by index. The Latin c is the second letter of the row at y 340.
constexpr ExpectedRow kAboutRussian[] = {
    {30, 250, 3, 14, "ZOLT"},
    {80, 10, 2, 15, "     Версия 1, возможно, не последняя."},
    {100, 10, 2, 15, "Написал Юрис Корделинас в июне 1999 г."},
    {120, 10, 2, 15, "в период сессии. Программа написана на"},
    {140, 10, 2, 15, "языке C++. Надеюсь, она станет хорошим"},
    {160, 10, 2, 15, "помошником для тех, кому \"повезло\" ра-"},
    {180, 10, 2, 15, "ботать с числами различных систем. Эта"},
    {200, 10, 2, 15, "программа переводит из 2,8,16,10 систем"},
    {220, 10, 2, 15, "в любую такую же из этих. Складывает,"},
    {240, 10, 2, 15, "вычитает, умножает и делит числа в этих"},
    {260, 10, 2, 15, "системах. Некоторые действия она выпол-"},
    {280, 10, 2, 15, "няет только с целыми числами больше ну-"},
    {300, 10, 2, 15, "ля. Если хотите других прибамбасов -"},
    {320, 10, 2, 15, "пишите, я сделаю их для вас, за соотве-"},
    {340, 10, 2, 15, "тcтвенную плату, разумеется."},
    {360, 10, 2, 15, "     Если у вас есть какие-либо вопросы"},
    {380, 10, 2, 15, "или предложения - пишите. Мой E-mail:"},
    {400, 305, 2, 15, "или"},
    {400, 10, 2, 13, "author@example.com    post@example.net"},
    {440, 10, 2, 10, "http://www.example.org/olt/"},
    {460, 10, 2, 10, "http://www.example.net/~author/"},
    {420, 10, 2, 15, "Home Page:"},
};

// As in the Russian table, the connective precedes the e-mail row and the page label at y 400
// closes the list, after the two rows below it.
constexpr ExpectedRow kAboutEnglish[] = {
    {30, 250, 3, 14, "ZOLT"},
    {80, 10, 2, 15, "     Version 1.0, may be not final."},
    {100, 10, 2, 15, "Programmed by Vytas Kordelionis during"},
    {120, 10, 2, 15, "summer session in 1999. This program"},
    {140, 10, 2, 15, "dedicated for those, who work with"},
    {160, 10, 2, 15, "different systems of numbers. The prog-"},
    {180, 10, 2, 15, "ram translates in/from 2,8,10,16 sys-,"},
    {200, 10, 2, 15, "tems, calcultes (+,-,*,/) these num"},
    {220, 10, 2, 15, "bers. Some actions are possible only"},
    {240, 10, 2, 15, "with integer numbers >0."},
    {260, 10, 2, 15, "If you want the program'd be better -"},
    {280, 10, 2, 15, "no problems, but $$$ me."},
    {300, 10, 2, 15, "     If you hve any questions or"},
    {320, 10, 2, 15, "suggestions just write me:"},
    {360, 305, 2, 15, "or"},
    {360, 10, 2, 13, "author@example.com    post@example.net"},
    {440, 10, 2, 10, "http://www.example.org/olt/"},
    {460, 10, 2, 10, "http://www.example.net/~author/"},
    {400, 10, 2, 15, "Home Page:"},
};

// Here the page label is part of the text at y 400, so there is no separate row for it and the
// list ends with the row at 460. The row at y 360 keeps a trailing blank.
constexpr ExpectedRow kAboutLithuanian[] = {
    {30, 250, 3, 14, "ZOLT"},
    {80, 10, 2, 15, "     Versija 1.0, gal ir ne paskutine."},
    {100, 10, 2, 15, "Sukurta Vytas Kordelioniu vasaros"},
    {120, 10, 2, 15, "sesijos metu 1999 m. Tai yra geras pa-"},
    {140, 10, 2, 15, "deejas tam, kuris dirba su ivairiu sis-"},
    {160, 10, 2, 15, "temu skaiciais. Programa vercia i/is"},
    {180, 10, 2, 15, "2,8,10,16 sistemu, atlieka veiksmus"},
    {200, 10, 2, 15, "(+,-,*,/) su tu sistemu skaiciais. Kai"},
    {220, 10, 2, 15, "kurie veiksmai atliekami tik su svei-"},
    {240, 10, 2, 15, "kaisiais skaiciais, kurie daugiau uz 0."},
    {260, 10, 2, 15, "Jei norite kitu \"pribambasu\" - bus, jei"},
    {280, 10, 2, 15, "pinigai bus. Galu gale noriu atsiprasy-"},
    {300, 10, 2, 15, "ti uz \"klaidas\" - nosiniu nera, nes"},
    {320, 10, 2, 15, "reikia draiverio, srifto, kurio jus gal"},
    {340, 10, 2, 15, "neturite, todel vaizdas galetu buti net"},
    {360, 10, 2, 15, "baisesnis. "},
    {380, 10, 2, 15, "     Jei turite klausimu ar pasiulimu"},
    {400, 10, 2, 15, "tai mano E-mail ir Home Page:"},
    {420, 305, 2, 15, "ar"},
    {420, 10, 2, 13, "author@example.com    post@example.net"},
    {440, 10, 2, 10, "http://www.example.org/olt/"},
    {460, 10, 2, 10, "http://www.example.net/~author/"},
};

// One page in one language, with two ways to reach it: the two key strings joined make a script
// for a whole run, while screen is called directly with a context whose language is set by hand.
struct PageCase {
  const char* name;
  std::string_view languageKeys;  // picks the language on the title screen
  std::string_view menuKeys;      // from the first main-menu item to the page
  // Counts from 1, since ExpectedMainMenu takes row language - 1 of its item table.
  int16_t language;
  // Refers to one of the static tables above, so a case can be copied freely.
  std::span<const ExpectedRow> rows;
  // Gives the page's own data, whose RowsFor(language) must match rows.
  const InfoPage& (*page)();
  void (*screen)(Context&);
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The main menu opens on its first item, so two steps down reach the third, HELP, and three reach
// the fourth, ABOUT.
constexpr std::string_view kToHelp = "{Down}{Down}{Enter}";
constexpr std::string_view kToAbout = "{Down}{Down}{Down}{Enter}";

// AnyKeyReturnsToAWhiteMainMenu picks cases by index, for example 5 for the Lithuanian About page,
// so a new case belongs at the end.
const PageCase kPages[] = {
    {"HelpRussian", "{Left}{Enter}", kToHelp, kRussian, kHelpRussian, HelpPage, Help},
    {"HelpEnglish", "{Enter}", kToHelp, kEnglish, kHelpEnglish, HelpPage, Help},
    {"HelpLithuanian", "{Right}{Enter}", kToHelp, kLithuanian, kHelpLithuanian, HelpPage, Help},
    {"AboutRussian", "{Left}{Enter}", kToAbout, kRussian, kAboutRussian, AboutPage, About},
    {"AboutEnglish", "{Enter}", kToAbout, kEnglish, kAboutEnglish, AboutPage, About},
    {"AboutLithuanian", "{Right}{Enter}", kToAbout, kLithuanian, kAboutLithuanian, AboutPage,
     About},
};

// Draws a table with the same Graphics calls that a page can use, so a difference points to
// position, size, colour, text or order and not to the shape of the letters.
Framebuffer ExpectedPage(std::span<const ExpectedRow> rows) {
  Graphics g = FreshGraphics();
  g.ClearViewPort();
  // The border runs along the outermost pixels of a 640 by 480 screen; RowsFitInsideTheFrame
  // relies on its bottom line being at 479.
  g.Rectangle(0, 0, 639, 479);
  for (const ExpectedRow& row : rows) {
    // Style and colour are set anew for each row, since rows of different looks follow one
    // another.
    g.SetTextStyle(0, 0, row.size);
    g.SetColor(row.color);
    g.OutTextXY(row.x, row.y, Utf8ToCp866(row.text));
  }
  return g.Frame();
}

// The main menu as it opens: white, size 1, the first item boxed.
Framebuffer ExpectedMainMenu(int16_t language) {
  // The order of the three lines must follow the language numbers: Russian 1, English 2,
  // Lithuanian 3.
  constexpr std::string_view kItems[3][5] = {
      {"ПЕРЕВОД ЧИСЕЛ", "ВЫЧИСЛЕНИЯ", "ПОМОЩЬ", "О ПРОГРАММЕ", "ВЫХОД"},
      {"TRANSLATION", "CALCULATION", "HELP", "ABOUT", "EXIT"},
      {"VERTIMAS", "SKAICIAVIMAI", "PAGALBA", "APIE", "VISO GERO"},
  };
  std::vector<std::string> items;
  for (const std::string_view item : kItems[language - 1]) items.push_back(Utf8ToCp866(item));
  return MenuFrame({items.begin(), items.end()}, layout::kMainMenuBoxRight);
}

// An empty description means equal frames. On a difference the actual frame is saved under the
// case's name, so that it can be looked at after the run.
void ExpectFrame(const Framebuffer& actual, const Framebuffer& expected, std::string_view name) {
  const std::string difference = DescribeDifference(actual, expected);
  EXPECT_TRUE(difference.empty()) << name << ": " << difference;
  if (!difference.empty()) SaveFrame(actual, std::string(name) + "_actual");
}

class InfoPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(InfoPageTest, DrawsThePageFromTheMainMenu) {
  const PageCase& c = GetParam();
  // The script holds no key for the page itself. The page waits for one, the script runs out
  // there, and the frame left behind is the page.
  const ScriptRun run = RunScript(std::string(c.languageKeys) + std::string(c.menuKeys));
  EXPECT_EQ(run.status, ExitStatus::kScriptRanOut);
  ExpectFrame(run.Frame(), ExpectedPage(c.rows), c.name);
}

// Blanks (leading, trailing, inside the e-mail row) and the Latin c of one Russian word do not
// show in the pixels, so the bytes are compared too.
TEST_P(InfoPageTest, RowsHoldTheTextsByteForByte) {
  const PageCase& c = GetParam();
  const std::span<const InfoRow> rows = c.page().RowsFor(c.language);
  // ASSERT, because the loop below uses one index for both lists and must not run past the shorter
  // one.
  ASSERT_EQ(rows.size(), c.rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Size and colour are not compared here; a wrong one shows in the frame test.
    EXPECT_EQ(rows[i].y, c.rows[i].y) << "row " << i;
    EXPECT_EQ(rows[i].x, c.rows[i].x) << "row " << i;
    EXPECT_EQ(rows[i].text, Utf8ToCp866(c.rows[i].text)) << "row " << i;
  }
}

// What a copy, --text and a screen reader take: every row the page draws, where it is drawn,
// also where a row's blank first cells lie over the end of the row before it.
TEST_P(InfoPageTest, EveryRowIsReadWhereItIsDrawn) {
  const PageCase& c = GetParam();
  const ScriptRun run = RunScript(std::string(c.languageKeys) + std::string(c.menuKeys));
  const std::vector<ScreenText> texts = run.ctx->graphics.Texts().InReadingOrder();
  for (const ExpectedRow& row : c.rows) {
    // Position and text must match in the same entry: a row's text found elsewhere, or another
    // text at its corner, does not count.
    const bool read = std::any_of(texts.begin(), texts.end(), [&](const ScreenText& text) {
      return text.box.left == row.x && text.box.top == row.y && text.Utf8() == row.text;
    });
    EXPECT_TRUE(read) << c.name << ": '" << row.text << "' at (" << row.x << ", " << row.y
                      << ") is not among the texts";
  }
}

// The page is drawn and shown once, waits for one whole key (a key without a character brings
// a scan code as well), and hands back white at size 1 with the main menu raised.
TEST_P(InfoPageTest, WaitsForOneKeyWithoutRedrawingAndHandsBack) {
  const PageCase& c = GetParam();
  for (const std::string_view key : {"{Esc}", "{Enter}", "{Up}", "{F1}", "q"}) {
    SCOPED_TRACE(key);
    // The wait leaves the page idle for a while before its key comes, so a page that redraws while
    // it waits would be presented more than once. The z after the key is a marker: it must still
    // be there when the page returns.
    Rig rig("{Wait:500}" + std::string(key) + "z");
    // No title screen runs here, so the language is set directly.
    rig.ctx->language = c.language;
    c.screen(*rig.ctx);
    EXPECT_EQ(rig.backend->PresentCount(), 1);
    ExpectFrame(rig.ctx->graphics.Frame(), ExpectedPage(c.rows), c.name);
    EXPECT_TRUE(rig.ctx->request[Flag::kMainMenu]);
    EXPECT_EQ(rig.ctx->graphics.GetColor(), 15);
    EXPECT_EQ(rig.ctx->graphics.TextSize(), 1);
    // If the page took only the first half of a key such as {Up}, the scan code would be read here
    // instead of z.
    EXPECT_EQ(rig.ctx->console.ReadKey(), 'z') << "the page left part of its key unread";
  }
}

// Uses the case's name as the test's name, so names must be unique and made of letters, digits or
// underscores, as GoogleTest asks.
INSTANTIATE_TEST_SUITE_P(Pages, InfoPageTest, ::testing::ValuesIn(kPages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Any key leaves for the main menu, which is drawn white at size 1 whatever the page last drew
// with (the Lithuanian About page ends on a green row).
TEST(InfoPages, AnyKeyReturnsToAWhiteMainMenu) {
  const struct {
    // A reference is enough, since kPages outlives the test.
    const PageCase& page;
    std::string_view key;
  } cases[] = {
      {kPages[0], "{Esc}"}, {kPages[1], "{Enter}"}, {kPages[2], "{Down}"}, {kPages[3], "{Left}"},
      {kPages[4], "x"},     {kPages[5], "{Right}"}, {kPages[5], "{Esc}"},  {kPages[1], "{F12}"},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.page.name) + " then " + std::string(c.key);
    SCOPED_TRACE(name);
    // One key more than the page's own script: it closes the page, and the run then ends in the
    // main menu, which waits for a key that does not come.
    const ScriptRun run = RunScript(std::string(c.page.languageKeys) +
                                    std::string(c.page.menuKeys) + std::string(c.key));
    EXPECT_EQ(run.status, ExitStatus::kScriptRanOut);
    ExpectFrame(run.Frame(), ExpectedMainMenu(c.page.language), name);
  }
}

// Where rows end on the screen, at size s a character being 8·s pixels square.
int RightEdge(const InfoPage& page, const InfoRow& row) {
  // The size comes from the look of the row's kind. The result is the last pixel inside the row:
  // 39 characters at size 2 from x 10 give 10 + 16 * 39 - 1 = 633.
  const int cell = 8 * page.looks[static_cast<size_t>(row.kind)].size;
  return row.x + cell * static_cast<int>(row.text.size()) - 1;
}
int BottomEdge(const InfoPage& page, const InfoRow& row) {
  // Likewise the last pixel line inside the row: y 460 at size 2 gives 460 + 16 - 1 = 475.
  return row.y + 8 * page.looks[static_cast<size_t>(row.kind)].size - 1;
}

TEST(InfoPages, RowsFitInsideTheFrame) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.name);
    const InfoPage& page = c.page();
    int widest = 0;
    int lowest = 0;
    for (const InfoRow& row : page.RowsFor(c.language)) {
      // A 40th character at size 2 from x 10 would end at 649, past the right border at 639.
      EXPECT_LE(row.text.size(), 39u) << row.y;
      widest = std::max(widest, RightEdge(page, row));
      lowest = std::max(lowest, BottomEdge(page, row));
    }
    // Every page has rows of 39 characters at size 2 from x = 10.
    EXPECT_EQ(widest, 633);
    EXPECT_LT(lowest, 479);
  }
  // The last row of the Russian help is also its lowest, at y 460.
  const std::span<const InfoRow> russianHelp = HelpPage().RowsFor(kRussian);
  EXPECT_EQ(BottomEdge(HelpPage(), russianHelp.back()), 475);
}

// The e-mail row is an 18-character address, four blanks and the second address; the
// connective of the same row must fall into the blanks, clear of both addresses.
TEST(InfoPages, ConnectiveSitsInTheGapBetweenTheAddresses) {
  for (const int16_t language : {kRussian, kEnglish, kLithuanian}) {
    SCOPED_TRACE(language);
    const InfoPage& page = AboutPage();
    const std::span<const InfoRow> rows = page.RowsFor(language);
    const auto email = std::find_if(rows.begin(), rows.end(),
                                    [](const InfoRow& r) { return r.kind == RowKind::kEmail; });
    const auto connective = std::find_if(
        rows.begin(), rows.end(), [](const InfoRow& r) { return r.kind == RowKind::kConnective; });
    // Both iterators are dereferenced below, so the test has to stop here if either row is
    // missing.
    ASSERT_NE(email, rows.end());
    ASSERT_NE(connective, rows.end());
    EXPECT_EQ(connective->y, email->y);
    EXPECT_LT(connective - rows.begin(), email - rows.begin()) << "drawn before the e-mail row";

    const std::string_view text = email->text;
    // Offset of the first run of four blanks. With no blank before it, a visible character
    // somewhere after it and no blank from offset 22 on, the run is exactly four long.
    const size_t gap = text.find("    ");
    ASSERT_EQ(gap, 18u) << text;
    EXPECT_EQ(text.substr(0, 18).find(' '), std::string_view::npos);
    EXPECT_NE(text.find_first_not_of(' ', gap), std::string_view::npos);
    EXPECT_EQ(text.find(' ', gap + 4), std::string_view::npos) << "exactly four blanks";
    // In pixels at size 2: the gap begins after 18 characters, at 10 + 288 = 298, and ends just
    // before the 23rd, at 10 + 352 - 1 = 361. The three letters of the Russian connective, from x
    // 305, cover 305 to 352.
    const int gapStart = email->x + 16 * 18;
    const int gapEnd = email->x + 16 * 22 - 1;
    EXPECT_EQ(gapStart, 298);
    EXPECT_EQ(gapEnd, 361);
    EXPECT_GE(connective->x, gapStart);
    EXPECT_LE(RightEdge(page, *connective), gapEnd);
  }
}

}  // namespace
}  // namespace olt::testing
