#include "app/placeholder_screen.h"
#include "app/screens.h"

namespace olt {

void OctalToBinary(Context& ctx) { PlaceholderScreen(ctx, Flag::kToBinaryMenu); }
void HexToBinary(Context& ctx) { PlaceholderScreen(ctx, Flag::kToBinaryMenu); }
void DecimalToBinary(Context& ctx) { PlaceholderScreen(ctx, Flag::kToBinaryMenu); }
void BinaryToOctal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToOctalMenu); }
void HexToOctal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToOctalMenu); }
void DecimalToOctal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToOctalMenu); }
void BinaryToHex(Context& ctx) { PlaceholderScreen(ctx, Flag::kToHexMenu); }
void OctalToHex(Context& ctx) { PlaceholderScreen(ctx, Flag::kToHexMenu); }
void DecimalToHex(Context& ctx) { PlaceholderScreen(ctx, Flag::kToHexMenu); }
void BinaryToDecimal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToDecimalMenu); }
void OctalToDecimal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToDecimalMenu); }
void HexToDecimal(Context& ctx) { PlaceholderScreen(ctx, Flag::kToDecimalMenu); }

}  // namespace olt
