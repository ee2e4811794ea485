#include "entry/hex_entry.h"

#include "core/context.h"
#include "entry/entry_screen.h"
#include "platform/console/number_token.h"

namespace olt {

namespace {

constexpr char kMinus = '-';
constexpr int kMaxSignificantDigits = 8;
constexpr uint32_t kLargestValue = 0x7FFFFFFF;

// The value of a digit as the entry screens take it: capital letters only, so that a small
// a ... f is a foreign digit; -1 for any other character.
constexpr int EntryHexDigitValue(char c) { return c >= 'a' && c <= 'f' ? -1 : HexDigitValue(c); }

}  // namespace

std::string ReadEntryText(Context& ctx) {
  OpenEntryRead(ctx, 16);
  // Whatever a number read left on its line (its line end at least) is no hexadecimal
  // entry: the user is always asked to type.
  return ctx.console.ReadFreshLine();
}

EntryResult HexDigitsValue(std::string_view text) {
  if (!text.empty() && text.front() == kMinus) return {EntryOutcome::kNegative, 0};
  for (const char c : text) {
    if (EntryHexDigitValue(c) < 0) return {EntryOutcome::kForeignDigit, 0};
  }
  const size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return {EntryOutcome::kAccepted, 0};
  const std::string_view significant = text.substr(first);
  if (significant.size() > kMaxSignificantDigits) return {EntryOutcome::kTooLarge, 0};
  uint32_t value = 0;
  for (const char c : significant) {
    value = value * 16 + static_cast<uint32_t>(EntryHexDigitValue(c));
  }
  if (value > kLargestValue) return {EntryOutcome::kTooLarge, 0};
  return {EntryOutcome::kAccepted, static_cast<int32_t>(value)};
}

int32_t HexEntry(Context& ctx, const EntryTexts& texts, HexWording russianWording) {
  LangText foreignDigit = texts.foreignDigit;
  foreignDigit.russian = HexForeignDigitText(russianWording).russian;
  while (true) {
    const EntryResult result = HexDigitsValue(ReadEntryText(ctx));
    if (result.outcome == EntryOutcome::kAccepted) return result.value;
    ShowMessage(ctx, RejectionMessage(result.outcome, texts, foreignDigit));
  }
}

}  // namespace olt
