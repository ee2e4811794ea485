#pragma once
#include <cstdint>

namespace olt {

// The outcome of one checked entry.
enum class EntryOutcome : uint8_t {
  kAccepted,
  kNegative,
  kForeignDigit,
  kNotANumber,  // typed text the console could not read as a number
  kTooLarge,    // a number beyond 0 .. 2147483647
};

struct EntryResult {
  EntryOutcome outcome = EntryOutcome::kAccepted;
  int32_t value = 0;
  bool operator==(const EntryResult&) const = default;
};

}  // namespace olt
