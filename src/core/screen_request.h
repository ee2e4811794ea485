/*
 * Holds the requests by which screens name what runs next, as one bool per Flag. The enum values
 * double as array indexes, so they must run from 0 without gaps.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace olt {

// One flag per screen, Quit, and the four operation flags, in the main loop's polling order.
enum class Flag : uint8_t {
  kQuit,
  kMainMenu,
  kTranslationMenu,
  kToBinaryMenu,
  kOctalToBinary,
  kHexToBinary,
  kDecimalToBinary,
  kToOctalMenu,
  kBinaryToOctal,
  kHexToOctal,
  kDecimalToOctal,
  kToHexMenu,
  kBinaryToHex,
  kOctalToHex,
  kDecimalToHex,
  kToDecimalMenu,
  kBinaryToDecimal,
  kOctalToDecimal,
  kHexToDecimal,
  kCalculationMenu,
  kOpAdd,
  kOpSubtract,
  kOpMultiply,
  kOpDivide,
  kBinaryCalculator,
  kOctalCalculator,
  kHexCalculator,
  kDecimalCalculator,
  kAbout,
  kHelp,
  // Stays last: it is the array size and not a flag, and indexing with it would reach past the
  // end.
  kCount,
};

inline constexpr std::array kOperationFlags = {Flag::kOpAdd, Flag::kOpSubtract, Flag::kOpMultiply,
                                               Flag::kOpDivide};

struct ScreenRequest {
  std::array<bool, static_cast<size_t>(Flag::kCount)> flags{};

  bool& operator[](Flag flag) { return flags[static_cast<size_t>(flag)]; }
  bool operator[](Flag flag) const { return flags[static_cast<size_t>(flag)]; }
  void ClearAll() { flags.fill(false); }
  bool AnyOperation() const {
    for (const Flag f : kOperationFlags) {
      if ((*this)[f]) return true;
    }
    return false;
  }
  // Leaves the screen flags alone, so a pending request for a screen survives.
  void ClearOperations() {
    for (const Flag f : kOperationFlags) (*this)[f] = false;
  }
};

// Stops the build when a flag is added or removed, as a reminder to revisit the code that depends
// on the set.
static_assert(static_cast<int>(Flag::kCount) == 30, "thirty flags");

}  // namespace olt
