#include "app/main_loop.h"

#include <array>

#include "app/context.h"
#include "app/screens.h"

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

std::span<const LoopRow> MainLoopTable() { return kMainLoop; }

void RunMainLoop(Context& ctx, std::span<const LoopRow> table) {
  while (!ctx.request[Flag::kQuit]) {
    for (const LoopRow& row : table) {
      if (row.operationRow) {
        if (ctx.request.AnyOperation()) row.screen(ctx);
      } else if (ctx.request[row.flag]) {
        // Cleared before the call, so a screen may raise its own flag again.
        ctx.request[row.flag] = false;
        row.screen(ctx);
      }
    }
  }
}

}  // namespace olt
