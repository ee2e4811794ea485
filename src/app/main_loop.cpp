/*
 * Runs the program's screens by polling request flags: a pass walks the table from top to bottom
 * and calls the screen of each row whose request is set. A flag raised while a screen runs is
 * served in the same pass if its row comes later, and in the next pass if it is the screen's own
 * row or an earlier one. Row order therefore decides which screen follows which.
 */
#include "app/main_loop.h"

#include <array>

#include "core/context.h"
#include "core/screens.h"

namespace olt {

namespace {

constexpr std::array kMainLoop = {
    LoopRow{Flag::kMainMenu, MainMenu},
    LoopRow{Flag::kTranslationMenu, TranslationMenu},
    LoopRow{Flag::kToBinaryMenu, ToBinaryMenu},
    LoopRow{Flag::kOctalToBinary, OctalToBinary},
    LoopRow{Flag::kHexToBinary, HexToBinary},
    LoopRow{Flag::kDecimalToBinary, DecimalToBinary},
    LoopRow{Flag::kToOctalMenu, ToOctalMenu},
    LoopRow{Flag::kBinaryToOctal, BinaryToOctal},
    LoopRow{Flag::kHexToOctal, HexToOctal},
    LoopRow{Flag::kDecimalToOctal, DecimalToOctal},
    LoopRow{Flag::kToHexMenu, ToHexMenu},
    LoopRow{Flag::kBinaryToHex, BinaryToHex},
    LoopRow{Flag::kOctalToHex, OctalToHex},
    LoopRow{Flag::kDecimalToHex, DecimalToHex},
    LoopRow{Flag::kToDecimalMenu, ToDecimalMenu},
    LoopRow{Flag::kBinaryToDecimal, BinaryToDecimal},
    LoopRow{Flag::kOctalToDecimal, OctalToDecimal},
    LoopRow{Flag::kHexToDecimal, HexToDecimal},
    LoopRow{Flag::kCalculationMenu, CalculationMenu},
    LoopRow{Flag::kOpAdd, SystemMenu, true},
    LoopRow{Flag::kBinaryCalculator, BinaryCalculator},
    LoopRow{Flag::kOctalCalculator, OctalCalculator},
    LoopRow{Flag::kHexCalculator, HexCalculator},
    LoopRow{Flag::kDecimalCalculator, DecimalCalculator},
    LoopRow{Flag::kAbout, About},
    LoopRow{Flag::kHelp, Help},
};

}  // namespace

// The fixed-size span compiles only while the array holds exactly kMainLoopRows rows, so adding or
// removing a row means changing that constant too.
std::span<const LoopRow, kMainLoopRows> MainLoopTable() { return kMainLoop; }

void RunMainLoop(Context& ctx, std::span<const LoopRow> table, const RowObserver& observe) {
  // If row 0 raises Quit, rows 1 to 25 still run in that pass when their flags are set.
  for (int pass = 1; !ctx.request[Flag::kQuit]; ++pass) {
    for (size_t i = 0; i < table.size(); ++i) {
      const LoopRow& row = table[i];
      // The flag field of an operation row is not read, so kOpAdd in the table merely fills it.
      if (row.operationRow) {
        if (!ctx.request.AnyOperation()) continue;
      } else {
        if (!ctx.request[row.flag]) continue;
        // Cleared before the call, so a screen may raise its own flag again.
        ctx.request[row.flag] = false;
      }
      if (observe) observe(i, pass);
      row.screen(ctx);
    }
  }
}

}  // namespace olt
