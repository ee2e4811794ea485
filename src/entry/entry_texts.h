#pragma once
#include "core/lang_text.h"
#include "entry/entry_result.h"

namespace olt {

// The texts of one number system on the entry screens.
struct EntryTexts {
  LangText prompt;
  LangText negative;      // the negative-number message
  LangText foreignDigit;  // absent (empty) for the decimal system; wording A for hexadecimal
};

extern const EntryTexts kBinaryEntryTexts;
extern const EntryTexts kOctalEntryTexts;
extern const EntryTexts kDecimalEntryTexts;
extern const EntryTexts kHexEntryTexts;

// The hexadecimal foreign-digit message: its Russian wording differs between screens
// (English and Lithuanian have one wording).
enum class HexWording { kA, kB };
LangText HexForeignDigitText(HexWording wording);

extern const LangText kContinueText;
// Answers to typed text that is no number at all, or a number beyond the 32-bit range.
extern const LangText kNotANumberText;
extern const LangText kTooLargeText;

// The message that answers a rejected entry; foreignDigit is the screen's own wording of the
// foreign-digit message. Empty for kAccepted.
LangText RejectionMessage(EntryOutcome outcome, const EntryTexts& texts,
                          const LangText& foreignDigit);

}  // namespace olt
