/*
 * Describes the twelve conversions between two different bases out of 2, 8, 10 and 16 as
 * constants, and gives each a function that passes its constant to RunTranslationScreen. The
 * functions take nothing but the Context, so the constant alone fixes the bases and the menu that
 * follows.
 */
#include "core/screens.h"
#include "translate/translation_screen.h"

namespace olt {

namespace {

// The return menu goes with the target base, not the source: 8 to 2 and 16 to 2 both lead back to
// kToBinaryMenu.
constexpr TranslationScreen kOctalToBinary = {8, 2, Flag::kToBinaryMenu};
constexpr TranslationScreen kHexToBinary = {16, 2, Flag::kToBinaryMenu, HexWording::kA};
constexpr TranslationScreen kDecimalToBinary = {10, 2, Flag::kToBinaryMenu};
constexpr TranslationScreen kBinaryToOctal = {2, 8, Flag::kToOctalMenu};
// Of the three hexadecimal sources only this one uses wording B; the other two name kA, which is
// also the default.
constexpr TranslationScreen kHexToOctal = {16, 8, Flag::kToOctalMenu, HexWording::kB};
constexpr TranslationScreen kDecimalToOctal = {10, 8, Flag::kToOctalMenu};
constexpr TranslationScreen kBinaryToHex = {2, 16, Flag::kToHexMenu};
constexpr TranslationScreen kOctalToHex = {8, 16, Flag::kToHexMenu};
constexpr TranslationScreen kDecimalToHex = {10, 16, Flag::kToHexMenu};
constexpr TranslationScreen kBinaryToDecimal = {2, 10, Flag::kToDecimalMenu};
constexpr TranslationScreen kOctalToDecimal = {8, 10, Flag::kToDecimalMenu};
constexpr TranslationScreen kHexToDecimal = {16, 10, Flag::kToDecimalMenu, HexWording::kA};

}  // namespace

void OctalToBinary(Context& ctx) { RunTranslationScreen(ctx, kOctalToBinary); }
void HexToBinary(Context& ctx) { RunTranslationScreen(ctx, kHexToBinary); }
void DecimalToBinary(Context& ctx) { RunTranslationScreen(ctx, kDecimalToBinary); }
void BinaryToOctal(Context& ctx) { RunTranslationScreen(ctx, kBinaryToOctal); }
void HexToOctal(Context& ctx) { RunTranslationScreen(ctx, kHexToOctal); }
void DecimalToOctal(Context& ctx) { RunTranslationScreen(ctx, kDecimalToOctal); }
void BinaryToHex(Context& ctx) { RunTranslationScreen(ctx, kBinaryToHex); }
void OctalToHex(Context& ctx) { RunTranslationScreen(ctx, kOctalToHex); }
void DecimalToHex(Context& ctx) { RunTranslationScreen(ctx, kDecimalToHex); }
void BinaryToDecimal(Context& ctx) { RunTranslationScreen(ctx, kBinaryToDecimal); }
void OctalToDecimal(Context& ctx) { RunTranslationScreen(ctx, kOctalToDecimal); }
void HexToDecimal(Context& ctx) { RunTranslationScreen(ctx, kHexToDecimal); }

}  // namespace olt
