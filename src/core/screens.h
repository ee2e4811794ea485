/*
 * Declares the screens as plain functions of one signature. They return nothing: what they pass
 * on, the next request included, travels in the Context.
 */
#pragma once

namespace olt {

struct Context;

// Every screen: draws itself, reads keys until it is left, raises the flag of its successor.
void TitleScreen(Context& ctx);

void MainMenu(Context& ctx);
void TranslationMenu(Context& ctx);
void ToBinaryMenu(Context& ctx);
void ToOctalMenu(Context& ctx);
void ToHexMenu(Context& ctx);
void ToDecimalMenu(Context& ctx);
void CalculationMenu(Context& ctx);
// Has no Flag of its own; a set operation flag brings it up.
void SystemMenu(Context& ctx);

void OctalToBinary(Context& ctx);
void HexToBinary(Context& ctx);
void DecimalToBinary(Context& ctx);
void BinaryToOctal(Context& ctx);
void HexToOctal(Context& ctx);
void DecimalToOctal(Context& ctx);
void BinaryToHex(Context& ctx);
void OctalToHex(Context& ctx);
void DecimalToHex(Context& ctx);
void BinaryToDecimal(Context& ctx);
void OctalToDecimal(Context& ctx);
void HexToDecimal(Context& ctx);

// The calculators raise no flag when left, and rely on the operation flag still being set to
// return to SystemMenu.
void BinaryCalculator(Context& ctx);
void OctalCalculator(Context& ctx);
void HexCalculator(Context& ctx);
void DecimalCalculator(Context& ctx);

void About(Context& ctx);
void Help(Context& ctx);

}  // namespace olt
