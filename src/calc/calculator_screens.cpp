#include "calc/calculator.h"
#include "calc/calculator_texts.h"
#include "core/screens.h"

namespace olt {

namespace {

constexpr CalculatorSystem kBinary = {2, &kBinaryEntryTexts, &kBinaryNextNumberText,
                                      OperandEntry::kDigits, NextPromptAt::kSignCheck};
constexpr CalculatorSystem kOctal = {8, &kOctalEntryTexts, &kOctalNextNumberText,
                                     OperandEntry::kDigits, NextPromptAt::kSignCheck};
// The first number is checked and valued completely before the next-number prompt.
constexpr CalculatorSystem kHex = {16,
                                   &kHexEntryTexts,
                                   &kHexNextNumberText,
                                   OperandEntry::kHex,
                                   NextPromptAt::kFirstAccepted,
                                   {HexWording::kB, HexWording::kA}};
constexpr CalculatorSystem kDecimal = {10, &kDecimalEntryTexts, &kDecimalNextNumberText,
                                       OperandEntry::kDecimal, NextPromptAt::kFirstAccepted};

}  // namespace

// A calculator raises nothing when left: the operation flag still set brings SystemMenu back.
void BinaryCalculator(Context& ctx) { RunCalculator(ctx, kBinary); }
void OctalCalculator(Context& ctx) { RunCalculator(ctx, kOctal); }
void HexCalculator(Context& ctx) { RunCalculator(ctx, kHex); }
void DecimalCalculator(Context& ctx) { RunCalculator(ctx, kDecimal); }

}  // namespace olt
