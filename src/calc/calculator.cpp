#include "calc/calculator.h"

#include <optional>
#include <string>

#include "calc/calculator_texts.h"
#include "calc/operation_rules.h"
#include "core/context.h"
#include "entry/digit_entry.h"
#include "entry/entry_screen.h"
#include "entry/hex_entry.h"
#include "entry/result_line.h"

namespace olt {

namespace {

// One number as typed: the number read (digit and decimal entry) or the text (hexadecimal).
struct Typed {
  NumberRead number{NumberStatus::kOk, 0};
  std::string text;
};

Typed ReadOperand(Context& ctx, const CalculatorSystem& system) {
  switch (system.entry) {
    case OperandEntry::kDigits: return {ReadEntryNumber(ctx, system.base, LineRest::kKeep), {}};
    case OperandEntry::kDecimal: return {ReadEntryNumber(ctx, system.base, LineRest::kDrop), {}};
    case OperandEntry::kHex: return {{NumberStatus::kOk, 0}, ReadEntryText(ctx)};
  }
  return {};
}

// The checks that come before the next-number prompt: the read itself, then the sign.
EntryOutcome SignCheck(const CalculatorSystem& system, const Typed& typed) {
  const EntryOutcome read = ReadOutcome(typed.number);
  if (read != EntryOutcome::kAccepted) return read;
  switch (system.entry) {
    case OperandEntry::kDigits:
      return typed.number.value < 0 ? EntryOutcome::kNegative : EntryOutcome::kAccepted;
    case OperandEntry::kHex:
      return !typed.text.empty() && typed.text.front() == '-' ? EntryOutcome::kNegative
                                                              : EntryOutcome::kAccepted;
    case OperandEntry::kDecimal: return EntryOutcome::kAccepted;
  }
  return EntryOutcome::kAccepted;
}

EntryResult Value(const CalculatorSystem& system, const Typed& typed) {
  switch (system.entry) {
    case OperandEntry::kDigits: return DigitsValue(typed.number.value, system.base);
    case OperandEntry::kHex: return HexDigitsValue(typed.text);
    case OperandEntry::kDecimal: return {EntryOutcome::kAccepted, typed.number.value};
  }
  return {};
}

LangText RejectionText(const CalculatorSystem& system, EntryOutcome outcome, int index) {
  const LangText foreignDigit = system.entry == OperandEntry::kHex
                                    ? HexForeignDigitText(system.hexWordings[index])
                                    : system.texts->foreignDigit;
  return RejectionMessage(outcome, *system.texts, foreignDigit);
}

// Number `index` (0 the first, 1 the second) through its checks; nullopt once a rejection has
// been answered in the message bar.
std::optional<int32_t> EnterOperand(Context& ctx, const CalculatorSystem& system, int index) {
  const Typed typed = ReadOperand(ctx, system);
  const EntryOutcome early = SignCheck(system, typed);
  if (early != EntryOutcome::kAccepted) {
    ShowMessage(ctx, RejectionText(system, early, index));
    return std::nullopt;
  }
  if (system.nextPrompt == NextPromptAt::kSignCheck) ShowMessage(ctx, *system.nextNumber);
  const EntryResult valued = Value(system, typed);
  if (valued.outcome != EntryOutcome::kAccepted) {
    ShowMessage(ctx, RejectionText(system, valued.outcome, index));
    return std::nullopt;
  }
  if (system.nextPrompt == NextPromptAt::kFirstAccepted && index == 0) {
    ShowMessage(ctx, *system.nextNumber);
  }
  return valued.value;
}

// Takes two numbers and returns the result of the chosen operation. A rejection is answered in
// the message bar and the entry starts again at the first number; a division by zero is
// answered too, and the first number stands while the second is asked for again.
int64_t EnterAndCompute(Context& ctx, const CalculatorSystem& system) {
  while (true) {
    const std::optional<int32_t> first = EnterOperand(ctx, system, 0);
    if (!first) continue;
    while (true) {
      const std::optional<int32_t> second = EnterOperand(ctx, system, 1);
      if (!second) break;
      // The calculators are reached only through an operation; without one there is nothing
      // to compute.
      const std::optional<Operation> operation = ChosenOperation(ctx.request);
      if (!operation) return 0;
      const OperationResult result = ApplyOperation(*operation, *first, *second);
      if (!result.divisionByZero) return result.value;
      ShowMessage(ctx, kDivisionByZeroText);
    }
  }
}

}  // namespace

void RunCalculator(Context& ctx, const CalculatorSystem& system) {
  do {
    DrawEntryScreen(ctx, system.texts->prompt);
    const int64_t result = EnterAndCompute(ctx, system);
    DrawResult(ctx, result, system.base);
  } while (AskContinue(ctx));
}

}  // namespace olt
