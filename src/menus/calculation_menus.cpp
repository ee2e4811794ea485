#include <array>

#include "core/screen_layout.h"
#include "core/screens.h"
#include "menus/menu.h"
#include "platform/draw/cp866.h"

namespace olt {

using namespace literals;

namespace {

// Every item clears the four operation flags before raising its own: an operation item thereby
// leaves exactly its flag set, and RETURN leaves none.
constexpr std::array kOperationMenuItems = {
    MenuItem{{"СЛОЖЕНИЕ"_cp866, "ADDING", "SUDETIS"}, Flag::kOpAdd, true},
    MenuItem{{"ВЫЧИТАНИЕ"_cp866, "SUBTRACTION", "ATIMTIS"}, Flag::kOpSubtract, true},
    MenuItem{{"УМНОЖЕНИЕ"_cp866, "MULTIPLYING", "SANDAUGA"}, Flag::kOpMultiply, true},
    MenuItem{{"ДЕЛЕНИЕ"_cp866, "DIVISION", "DALYBA"}, Flag::kOpDivide, true},
    MenuItem{kReturn, Flag::kMainMenu, true},
};

// Choosing a system leaves the operation flag as it is; RETURN clears it.
constexpr std::array kSystemMenuItems = {
    MenuItem{{"В ДВОИЧНОЙ СИСТЕМЕ"_cp866, "IN BINARY SISTEM", "2 SISTEMA"},
             Flag::kBinaryCalculator},
    MenuItem{{"В ВОСЬМИРИЧНОЙ СИСТЕМЕ"_cp866, "IN OCTAL SISTEM", "8 SISTEMA"},
             Flag::kOctalCalculator},
    MenuItem{{"В ШЕСНАДЦАТИРИЧНОЙ СИСТЕМЕ"_cp866, "IN HEXADECIMAL SISTEM", "16 SISTEMA"},
             Flag::kHexCalculator},
    MenuItem{{"В ДЕСЯТИЧНОЙ СИСТЕМЕ"_cp866, "IN DECIMAL SISTEM", "10 SISTEMA"},
             Flag::kDecimalCalculator},
    MenuItem{kReturn, Flag::kCalculationMenu, true},
};

}  // namespace

void CalculationMenu(Context& ctx) {
  RunMenu(ctx, Menu{kOperationMenuItems, layout::kMenuBoxRight});
}
void SystemMenu(Context& ctx) { RunMenu(ctx, Menu{kSystemMenuItems, layout::kMenuBoxRight}); }

}  // namespace olt
