/*
 * Defines the about page as constant tables, one per language, and hands them to the common info
 * page drawing. A row gives its y, its x, its kind and its text, and the kind selects the look
 * shared by the three languages. Rows are placed by their own coordinates, so their order in a
 * table decides when they are drawn, not where. The e-mail and home page texts are written once
 * and used by every table.
 */
#include "info/about_page.h"

#include "core/screens.h"
#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// The first address is 18 characters, so with the four blanks after it the gap runs from
// x = 298 to x = 361 and the connective drawn at x = 305 falls inside it.
constexpr std::string_view kEmailRow = "author@example.com    post@example.net";
// Both home pages stand at y = 440 and 460 in every language, so text, e-mail and label rows have
// to end above 440. At 16 pixels a character the longer one, of 31 characters, ends at 10 + 31 *
// 16 = 506.
constexpr std::string_view kFirstHomePage = "http://www.example.org/olt/";
constexpr std::string_view kSecondHomePage = "http://www.example.net/~author/";

// The title is drawn first, then the text rows, the connective, the e-mail row, the home
// pages and the label: that order keeps each colour to one run of rows. The connective goes
// before the e-mail row, whose blanks paint nothing over it.
constexpr InfoRow kRussianRows[] = {
    {30, 250, RowKind::kTitle, "ZOLT"},
    {80, 10, RowKind::kText, "     Версия 1, возможно, не последняя."_cp866},
    {100, 10, RowKind::kText, "Написал Юрис Корделинас в июне 1999 г."_cp866},
    {120, 10, RowKind::kText, "в период сессии. Программа написана на"_cp866},
    {140, 10, RowKind::kText, "языке C++. Надеюсь, она станет хорошим"_cp866},
    {160, 10, RowKind::kText, "помошником для тех, кому \"повезло\" ра-"_cp866},
    {180, 10, RowKind::kText, "ботать с числами различных систем. Эта"_cp866},
    {200, 10, RowKind::kText, "программа переводит из 2,8,16,10 систем"_cp866},
    {220, 10, RowKind::kText, "в любую такую же из этих. Складывает,"_cp866},
    {240, 10, RowKind::kText, "вычитает, умножает и делит числа в этих"_cp866},
    {260, 10, RowKind::kText, "системах. Некоторые действия она выпол-"_cp866},
    {280, 10, RowKind::kText, "няет только с целыми числами больше ну-"_cp866},
    {300, 10, RowKind::kText, "ля. Если хотите других прибамбасов -"_cp866},
    {320, 10, RowKind::kText, "пишите, я сделаю их для вас, за соотве-"_cp866},
    {340, 10, RowKind::kText, "тcтвенную плату, разумеется."_cp866},
    {360, 10, RowKind::kText, "     Если у вас есть какие-либо вопросы"_cp866},
    {380, 10, RowKind::kText, "или предложения - пишите. Мой E-mail:"_cp866},
    {400, 305, RowKind::kConnective, "или"_cp866},
    {400, 10, RowKind::kEmail, kEmailRow},
    {440, 10, RowKind::kHomePage, kFirstHomePage},
    {460, 10, RowKind::kHomePage, kSecondHomePage},
    {420, 10, RowKind::kLabel, "Home Page:"},
};

// The text is shorter here and ends at y = 320, so the e-mail row moves up to 360, against 400 in
// Russian. The connective has to move with it: the two share one y, and the word is readable only
// inside the gap between the addresses. "or" takes x = 305 to 336, well within that gap.
constexpr InfoRow kEnglishRows[] = {
    {30, 250, RowKind::kTitle, "ZOLT"},
    {80, 10, RowKind::kText, "     Version 1.0, may be not final."},
    {100, 10, RowKind::kText, "Programmed by Vytas Kordelionis during"},
    {120, 10, RowKind::kText, "summer session in 1999. This program"},
    {140, 10, RowKind::kText, "dedicated for those, who work with"},
    {160, 10, RowKind::kText, "different systems of numbers. The prog-"},
    {180, 10, RowKind::kText, "ram translates in/from 2,8,10,16 sys-,"},
    {200, 10, RowKind::kText, "tems, calcultes (+,-,*,/) these num"},
    {220, 10, RowKind::kText, "bers. Some actions are possible only"},
    {240, 10, RowKind::kText, "with integer numbers >0."},
    {260, 10, RowKind::kText, "If you want the program'd be better -"},
    {280, 10, RowKind::kText, "no problems, but $$$ me."},
    {300, 10, RowKind::kText, "     If you hve any questions or"},
    {320, 10, RowKind::kText, "suggestions just write me:"},
    {360, 305, RowKind::kConnective, "or"},
    {360, 10, RowKind::kEmail, kEmailRow},
    {440, 10, RowKind::kHomePage, kFirstHomePage},
    {460, 10, RowKind::kHomePage, kSecondHomePage},
    {400, 10, RowKind::kLabel, "Home Page:"},
};

// There is no label row, because the last text row, at y = 400, already introduces both the e-mail
// and the home pages. Rows fill every step of 20 from 80 to 460, so another line of text would
// need the others moved. The row at y = 240 has 39 characters and ends at 10 + 39 * 16 = 634; a
// fortieth would pass the 640 pixel width.
constexpr InfoRow kLithuanianRows[] = {
    {30, 250, RowKind::kTitle, "ZOLT"},
    {80, 10, RowKind::kText, "     Versija 1.0, gal ir ne paskutine."},
    {100, 10, RowKind::kText, "Sukurta Vytas Kordelioniu vasaros"},
    {120, 10, RowKind::kText, "sesijos metu 1999 m. Tai yra geras pa-"},
    {140, 10, RowKind::kText, "deejas tam, kuris dirba su ivairiu sis-"},
    {160, 10, RowKind::kText, "temu skaiciais. Programa vercia i/is"},
    {180, 10, RowKind::kText, "2,8,10,16 sistemu, atlieka veiksmus"},
    {200, 10, RowKind::kText, "(+,-,*,/) su tu sistemu skaiciais. Kai"},
    {220, 10, RowKind::kText, "kurie veiksmai atliekami tik su svei-"},
    {240, 10, RowKind::kText, "kaisiais skaiciais, kurie daugiau uz 0."},
    {260, 10, RowKind::kText, "Jei norite kitu \"pribambasu\" - bus, jei"},
    {280, 10, RowKind::kText, "pinigai bus. Galu gale noriu atsiprasy-"},
    {300, 10, RowKind::kText, "ti uz \"klaidas\" - nosiniu nera, nes"},
    {320, 10, RowKind::kText, "reikia draiverio, srifto, kurio jus gal"},
    {340, 10, RowKind::kText, "neturite, todel vaizdas galetu buti net"},
    {360, 10, RowKind::kText, "baisesnis. "},
    {380, 10, RowKind::kText, "     Jei turite klausimu ar pasiulimu"},
    {400, 10, RowKind::kText, "tai mano E-mail ir Home Page:"},
    {420, 305, RowKind::kConnective, "ar"},
    {420, 10, RowKind::kEmail, kEmailRow},
    {440, 10, RowKind::kHomePage, kFirstHomePage},
    {460, 10, RowKind::kHomePage, kSecondHomePage},
};

// The looks go by position, in the order of the row kinds, so the heading entry has to stay
// although no row uses it: without it each later kind would take the look of its neighbour. The
// second number is the colour. The first is the character size, and changing it for e-mail rows
// would move the gap that the connective is placed in. Text, connective and label share one look,
// so the connective reads as part of the text around it.
constexpr InfoPage kAboutPage = {
    .looks = {{
        {3, 14},  // title, yellow
        {2, 15},  // heading (not on this page)
        {2, 15},  // text
        {2, 15},  // connective
        {2, 13},  // e-mail, light magenta
        {2, 10},  // home page, light green
        {2, 15},  // label
    }},
    .russian = kRussianRows,
    .english = kEnglishRows,
    .lithuanian = kLithuanianRows,
};

}  // namespace

// Gives out the very page that About draws, by reference to a constant that lives as long as the
// program, so a caller may keep the reference.
const InfoPage& AboutPage() { return kAboutPage; }

// Takes no language itself: all three tables go along with the page, and the context carries the
// current language.
void About(Context& ctx) { ShowInfoPage(ctx, kAboutPage); }

}  // namespace olt
