/*
 * Defines the menus that choose a number translation in two steps: first the target system, then
 * the source system. Each item only raises a flag in the request, and RunMenu returns as soon as
 * one of its menu's flags is set. The flags of a menu must therefore be clear on entry, or it
 * returns without drawing anything.
 */
#include <array>

#include "core/screen_layout.h"
#include "core/screens.h"
#include "menus/menu.h"
#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// The order here is the order on the screen, and RunMenu turns the highlight's position back into
// an index. Two presses of Down from the top and then Enter give index 2, which raises kToHexMenu.
constexpr std::array kTranslationMenuItems = {
    MenuItem{{"ПЕРЕВОД В ДВОИЧНУЮ "_cp866, "TRANSLATION TO BINARY SYS.", "VERTIMAS I 2 SIS."},
             Flag::kToBinaryMenu},
    MenuItem{{"ПЕРЕВОД В ВОСМИРИЧНУЮ"_cp866, "TRANSLATION TO OCTAL SYS.", "VERTIMAS I 8 SIS."},
             Flag::kToOctalMenu},
    MenuItem{{"ПЕРЕВОД В ШЕСНАДЦАТЕРИЧНУЮ"_cp866, "TRANSLATION TO HEX. SYS.", "VERTIMAS I 16 SYS."},
             Flag::kToHexMenu},
    MenuItem{{"ПЕРЕВОД В ДЕСЯТИЧНУЮ"_cp866, "TRANSLATION TO DECIMAL SYS.", "VERTIMAS I 10 SYS."},
             Flag::kToDecimalMenu},
    MenuItem{kReturn, Flag::kMainMenu},
};

// A source menu leaves out its own target, so three systems remain, and its last item goes back
// one level to the translation menu, not to the main one.
constexpr std::array kToBinaryMenuItems = {
    MenuItem{{"ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ"_cp866, "TRANSLATION FROM OCTAL SYS.", "VERTIMAS IS 8 SYS."},
             Flag::kOctalToBinary},
    MenuItem{
        {"ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ"_cp866, "TRANSLATION FROM HEX.SYS.", "VERTIMAS IS 16 SYS."},
        Flag::kHexToBinary},
    MenuItem{{"ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ"_cp866, "TRANSLATION FROM DEC. SYS.", "VERTMIMAS IS 10.SYS."},
             Flag::kDecimalToBinary},
    MenuItem{kReturn, Flag::kTranslationMenu},
};

constexpr std::array kToOctalMenuItems = {
    MenuItem{{"ПЕРЕВОД ИЗ ДВОИЧНОЙ"_cp866, "TRANSLATION FROM BINARY SYS.", "VERTIMAS IS 2 SYS."},
             Flag::kBinaryToOctal},
    MenuItem{
        {"ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ"_cp866, "TRANSLATION FROM HEX. SYS.", "VERTIMAS IS 16 SYS."},
        Flag::kHexToOctal},
    MenuItem{{"ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ"_cp866, "TRANSLATION FROM DEC. SYS.", "VERTMIMAS IS 10.SYS."},
             Flag::kDecimalToOctal},
    MenuItem{kReturn, Flag::kTranslationMenu},
};

// The Lithuanian items follow the wording of the other source-system menus.
constexpr std::array kToHexMenuItems = {
    MenuItem{{"ПЕРЕВОД ИЗ ДВОИЧНОЙ"_cp866, "TRANSLATION FROM BINARY SYS.", "VERTIMAS IS 2 SYS."},
             Flag::kBinaryToHex},
    MenuItem{{"ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ"_cp866, "TRANSLATION FROM OCTAL SYS.", "VERTIMAS IS 8 SYS."},
             Flag::kOctalToHex},
    MenuItem{{"ПЕРЕВОД ИЗ ДЕСЯТИЧНОЙ"_cp866, "TRANSLATION FROM DEC. SYS.", "VERTIMAS IS 10 SYS."},
             Flag::kDecimalToHex},
    MenuItem{kReturn, Flag::kTranslationMenu},
};

// The last item is spelled out because its Lithuanian text differs from that of kReturn: "RETURN"
// here, "ATGAL" there. Putting kReturn in its place would change what is shown.
constexpr std::array kToDecimalMenuItems = {
    MenuItem{{"ПЕРЕВОД ИЗ ДВОИЧНОЙ"_cp866, "FROM BINARY SISTEM", "IS 2 SISTEMA"},
             Flag::kBinaryToDecimal},
    MenuItem{{"ПЕРЕВОД ИЗ ВОСЬМИРИЧНОЙ"_cp866, "FROM OCTAL SISTEM", "IS 8 SISTEMA"},
             Flag::kOctalToDecimal},
    MenuItem{{"ПЕРЕВОД ИЗ ШЕСНАДЦАТИРИЧНОЙ"_cp866, "FROM HEXADECIMAL SISTEM", "IS 16 SISTEMA"},
             Flag::kHexToDecimal},
    MenuItem{{"ВЕРНУТЬСЯ НАЗАД"_cp866, "RETURN", "RETURN"}, Flag::kTranslationMenu},
};

}  // namespace

void TranslationMenu(Context& ctx) {
  // The Menu is a temporary that only views the items, which is enough because the table outlives
  // the call.
  RunMenu(ctx, Menu{kTranslationMenuItems, layout::kMenuBoxRight});
}
void ToBinaryMenu(Context& ctx) { RunMenu(ctx, Menu{kToBinaryMenuItems, layout::kMenuBoxRight}); }
void ToOctalMenu(Context& ctx) { RunMenu(ctx, Menu{kToOctalMenuItems, layout::kMenuBoxRight}); }
void ToHexMenu(Context& ctx) { RunMenu(ctx, Menu{kToHexMenuItems, layout::kMenuBoxRight}); }
void ToDecimalMenu(Context& ctx) { RunMenu(ctx, Menu{kToDecimalMenuItems, layout::kMenuBoxRight}); }

}  // namespace olt
