#pragma once
#include "core/lang_text.h"

namespace olt {

// The calculators' next-number prompts, one a system, shown between the first number and the
// second.
extern const LangText kBinaryNextNumberText;
extern const LangText kOctalNextNumberText;
extern const LangText kDecimalNextNumberText;
extern const LangText kHexNextNumberText;

// The answer to a division whose second number is zero.
extern const LangText kDivisionByZeroText;

}  // namespace olt
