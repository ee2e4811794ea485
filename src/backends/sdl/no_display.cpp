/*
 * Tells whether a video driver is one that shows nothing and was not asked for by name, comparing
 * names without regard to letter case.
 */
#include "backends/sdl/no_display.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace olt {

namespace {

constexpr std::array<std::string_view, 2> kStandInDrivers = {"offscreen", "dummy"};

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter: tolower takes no negative value but EOF, and a plain char may be negative.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Spaces around a name are dropped, and the last name is compared before the search ends: in "x11,
// Dummy" the second one matches dummy.
bool Requested(std::string_view driver, std::string_view list) {
  while (true) {
    const size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (SameName(name, driver)) return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

bool IsStandInDriver(std::string_view driver, const char* requested) {
  const bool standIn = std::ranges::any_of(
      kStandInDrivers, [&](std::string_view name) { return SameName(name, driver); });
  if (!standIn) return false;
  return requested == nullptr || !Requested(driver, requested);
}

}  // namespace olt
