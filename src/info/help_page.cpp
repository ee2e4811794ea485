/*
 * Holds the text of the Help screen in Russian, English and Lithuanian, with each row placed by
 * hand, and shows it through the shared information-page code. The row tables and the table of
 * looks are joined in one constant page. Help passes that page to ShowInfoPage, which picks the
 * rows for the current language, draws them, waits for a key and requests the main menu. Nothing
 * wraps or measures text on the way, so each row's position and length must already fit.
 */
#include "info/help_page.h"

#include "core/screens.h"
#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// Paragraphs are broken by hand, hyphens and all, to at most 39 characters: at size 2 that
// is 624 pixels from x = 10, the widest row the framed screen holds.
constexpr InfoRow kRussianRows[] = {
    {30, 230, RowKind::kTitle, "ПОМОЩЬ"_cp866},
    {80, 10, RowKind::kHeading, "ПЕРЕВОД ЧИСЕЛ:"_cp866},
    {80, 250, RowKind::kText, "Когда войдете в меню пе-"_cp866},
    {100, 10, RowKind::kText, "ревода чисел, вы можете выбирать систе-"_cp866},
    {120, 10, RowKind::kText, "му счисления, в которую хотите перевез-"_cp866},
    {140, 10, RowKind::kText, "ти число, после этого, вы должны выб-"_cp866},
    {160, 10, RowKind::kText, "рать систему счисления, из которой вы"_cp866},
    {180, 10, RowKind::kText, "хотите переводить число. После того,"_cp866},
    {200, 10, RowKind::kText, "как система выбрана, вы можете вводить"_cp866},
    {220, 10, RowKind::kText, "число. Если вы решите вернуться назад -"_cp866},
    {240, 10, RowKind::kText, "выберите соответствующую опцию. Когда"_cp866},
    {260, 10, RowKind::kText, "вам надоест вводить числа, нажмите Esc."_cp866},
    {280, 10, RowKind::kHeading, "ВЫЧИСЛЕНИЯ:"_cp866},
    {280, 200, RowKind::kText, "Когда войдете в меню"_cp866},
    {300, 10, RowKind::kText, "вычисления, сначала вы должны выбрать"_cp866},
    {320, 10, RowKind::kText, "действие, а потом систему счисления, в"_cp866},
    {340, 10, RowKind::kText, "которой находятся числа, над которыми"_cp866},
    {360, 10, RowKind::kText, "вы будете совершать это действие. После"_cp866},
    {380, 10, RowKind::kText, "этого вы можете вводить числа."_cp866},
    {400, 10, RowKind::kHeading, "УПРАВЛЕНИЕ:"_cp866},
    {400, 200, RowKind::kText, "\"Путешествуйте\" по меню при"_cp866},
    {420, 10, RowKind::kText, "помощи стрелок, вход в опцию и потвер-"_cp866},
    {440, 10, RowKind::kText, "рждение набранного числа - ENTER, выход"_cp866},
    {460, 10, RowKind::kText, "из режима ввода числа - Esc."_cp866},
};

// A heading and the first text row after it share one y, so that text's x must clear the heading.
// "TRANSLATION:" is 12 characters of 16 pixels and ends at 10 + 192 = 202, and its text starts at
// 250. The text beside "CALCULATION:" starts at x = 200, but its three leading blanks move the
// first letter to 200 + 48 = 248. With those blanks it is 27 characters and ends at 632, so it has
// no room for another one.
constexpr InfoRow kEnglishRows[] = {
    {30, 230, RowKind::kTitle, "HELP"},
    {80, 10, RowKind::kHeading, "TRANSLATION:"},
    {80, 250, RowKind::kText, "When you see translation"},
    {100, 10, RowKind::kText, "menu you can choose your \"purpose\" sys-"},
    {120, 10, RowKind::kText, "tem and then your number's system. Now"},
    {140, 10, RowKind::kText, "you can input a number. When you finish"},
    {160, 10, RowKind::kText, "your work press Esc. If you are in the"},
    {180, 10, RowKind::kText, "main menu and want to come back - se-"},
    {200, 10, RowKind::kText, "lect RETURN option."},
    {220, 10, RowKind::kHeading, "CALCULATION:"},
    {220, 200, RowKind::kText, "   When you see calculation"},
    {240, 10, RowKind::kText, "menu select a necessary action and"},
    {260, 10, RowKind::kText, "a system. Now you can input a number."},
    {280, 10, RowKind::kHeading, "CONTROL:"},
    {280, 200, RowKind::kText, "You can control the menu"},
    {300, 10, RowKind::kText, "with arrows, ENTER - to choose, Esc -"},
    {320, 10, RowKind::kText, "to exit."},
};

// These strings are plain ASCII, whose codes CP866 shares, so they need no _cp866 conversion; a
// letter with a diacritic would not fit that rule. The x of a text beside a heading follows the
// heading's length: "SKAICIAVIMAI:" ends at 10 + 13 * 16 = 218, so its text starts at 230, while
// the 9-character headings end at 154 and leave room from 170.
constexpr InfoRow kLithuanianRows[] = {
    {30, 230, RowKind::kTitle, "PAGALBA"},
    {80, 10, RowKind::kHeading, "VERTIMAS:"},
    {80, 170, RowKind::kText, "Kai esate vertimu meniu, pa-"},
    {100, 10, RowKind::kText, "sirinkite sistema i kuria norite versti"},
    {120, 10, RowKind::kText, "skaiciu, po to pasirinkite sistema is"},
    {140, 10, RowKind::kText, "kurios norite versti. Dabar galite rin-"},
    {160, 10, RowKind::kText, "kti skaiciu. Jei atsibodo - spauskite"},
    {180, 10, RowKind::kText, "Esc, jei norite menu grizti atgal - "},
    {200, 10, RowKind::kText, "pasirinkite atitinkama meniu opcija."},
    {220, 10, RowKind::kHeading, "SKAICIAVIMAI:"},
    {220, 230, RowKind::kText, "Kai esate skaiciavimu me-"},
    {240, 10, RowKind::kText, "niu, pasirinkite norima veiksma, po to"},
    {260, 10, RowKind::kText, "skaiciavimo sistema. Dabar galite rink-"},
    {280, 10, RowKind::kText, "ti skaicius."},
    {300, 10, RowKind::kHeading, "VALDYMAS:"},
    {300, 170, RowKind::kText, "\"Keliaukite\" po meniu su ro-"},
    {320, 10, RowKind::kText, "dyklem, ieiti - ENTER, iseiti - Esc."},
};

// The looks are matched to RowKind by position alone, so they must keep the enum's order, and a
// new kind needs an entry here too. Headings and text share size 2, so going from one to the other
// changes only the colour. The spans do not own their rows; they stay valid because the tables are
// namespace-scope constants.
constexpr InfoPage kHelpPage = {
    .looks = {{
        {3, 9},   // title, light blue
        {2, 12},  // heading, light red
        {2, 15},  // text
        {2, 15},  // connective (not on this page)
        {2, 15},  // e-mail (not on this page)
        {2, 15},  // home page (not on this page)
        {2, 15},  // label (not on this page)
    }},
    .russian = kRussianRows,
    .english = kEnglishRows,
    .lithuanian = kLithuanianRows,
};

}  // namespace

// The reference stays valid for the whole run, and it is the same page that Help draws.
const InfoPage& HelpPage() { return kHelpPage; }

// Returns only after a key press, with the kMainMenu flag raised.
void Help(Context& ctx) { ShowInfoPage(ctx, kHelpPage); }

}  // namespace olt
