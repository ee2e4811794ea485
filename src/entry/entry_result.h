#pragma once
#include <cstdint>

#include "platform/console/number_token.h"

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

// What a console number read means for an entry: kAccepted when it yielded a value.
constexpr EntryOutcome ReadOutcome(const NumberRead& read) {
  switch (read.status) {
    case NumberStatus::kNotANumber: return EntryOutcome::kNotANumber;
    case NumberStatus::kOutOfRange: return EntryOutcome::kTooLarge;
    case NumberStatus::kOk: break;
  }
  return EntryOutcome::kAccepted;
}

}  // namespace olt
