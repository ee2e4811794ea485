#pragma once
#include <array>
#include <cstdint>

#include "entry/entry_texts.h"

namespace olt {

struct Context;

// How a calculator reads one number.
enum class OperandEntry : uint8_t {
  kDigits,   // a whole number whose decimal digits are the system's digits; the rest of the
             // typed line stays pending
  kHex,      // a newly typed line of hexadecimal digits
  kDecimal,  // a whole number taken as it is, with no sign check; the rest of its line dropped
};

// When the next-number prompt replaces what the message bar shows.
enum class NextPromptAt : uint8_t {
  kSignCheck,      // after the sign check of each number, the second's included
  kFirstAccepted,  // once the first number has been checked and valued
};

// What sets one calculator apart from the others.
struct CalculatorSystem {
  int base;  // 2, 8, 10 or 16: the system of the numbers and of the result
  const EntryTexts* texts;
  const LangText* nextNumber;  // the prompt between the first number and the second
  OperandEntry entry;
  NextPromptAt nextPrompt;
  // The Russian foreign-digit wording after the first and after the second number (hexadecimal).
  std::array<HexWording, 2> hexWordings = {HexWording::kA, HexWording::kA};
};

// A calculator screen: passes of two numbers, the chosen operation and its result drawn from
// where results go (layout::kResultX, kResultY), until Esc at the continuation question. It raises
// no flag.
void RunCalculator(Context& ctx, const CalculatorSystem& system);

}  // namespace olt
