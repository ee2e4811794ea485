#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "entry/entry_result.h"
#include "entry/entry_texts.h"

namespace olt {

struct Context;

// Clears the entry line and reads a newly typed line at column 3, row 5.
std::string ReadEntryText(Context& ctx);

// The value of a hexadecimal text (digits and capital A to F). A first minus sign is
// kNegative, any other foreign character kForeignDigit, a value beyond 7FFFFFFF kTooLarge.
EntryResult HexDigitsValue(std::string_view text);

// The entry of a hexadecimal translation screen: reads until a text passes the checks.
int32_t HexEntry(Context& ctx, const EntryTexts& texts, HexWording russianWording);

}  // namespace olt
