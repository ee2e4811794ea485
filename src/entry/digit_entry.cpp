#include "entry/digit_entry.h"

#include "core/context.h"
#include "entry/entry_screen.h"

namespace olt {

NumberRead ReadEntryNumber(Context& ctx, int base, LineRest rest) {
  OpenEntryRead(ctx, base);
  return rest == LineRest::kKeep ? ctx.console.ReadNumber() : ctx.console.ReadNumberLine();
}

EntryResult DigitsValue(int32_t n, int base) {
  if (n < 0) return {EntryOutcome::kNegative, 0};
  // n has ten decimal digits at most, so for bases up to 10 the value never exceeds n and the
  // weight never exceeds 10^10: 64 bits hold both.
  int64_t value = 0;
  int64_t weight = 1;
  for (int32_t rest = n; rest != 0; rest /= 10) {
    const int digit = rest % 10;
    if (digit >= base) return {EntryOutcome::kForeignDigit, 0};
    value += digit * weight;
    weight *= base;
  }
  return {EntryOutcome::kAccepted, static_cast<int32_t>(value)};
}

int32_t DigitEntry(Context& ctx, int base, const EntryTexts& texts) {
  while (true) {
    const NumberRead read = ReadEntryNumber(ctx, base);
    // A number beyond the 32-bit range either way leaves no value to check.
    EntryResult result = {ReadOutcome(read), 0};
    if (result.outcome == EntryOutcome::kAccepted) result = DigitsValue(read.value, base);
    if (result.outcome == EntryOutcome::kAccepted) return result.value;
    ShowMessage(ctx, RejectionMessage(result.outcome, texts, texts.foreignDigit));
  }
}

}  // namespace olt
