#pragma once
#include <cstdint>

#include "entry/entry_result.h"
#include "entry/entry_texts.h"
#include "platform/console/number_token.h"

namespace olt {

struct Context;

enum class LineRest { kKeep, kDrop };

// Clears the entry line and reads one whole number of the given base at column 3, row 5. kKeep
// leaves the rest of the typed line for the next read; kDrop (the decimal calculator) drops it.
NumberRead ReadEntryNumber(Context& ctx, int base, LineRest rest = LineRest::kKeep);

// The decimal digits of n (0 or above) taken as digits of base 2 or 8.
EntryResult DigitsValue(int32_t n, int base);

// The entry of a translation screen with base 2, 8 or 10: reads until a number passes the
// checks, answering each rejection in the message bar. Returns the accepted value.
int32_t DigitEntry(Context& ctx, int base, const EntryTexts& texts);

}  // namespace olt
