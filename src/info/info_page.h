#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace olt {

struct Context;
class Graphics;

// What a row of an information page is; each page gives every kind its size and colour.
enum class RowKind : uint8_t {
  kTitle,
  kHeading,
  kText,
  kConnective,  // the "or" between the two e-mail addresses
  kEmail,
  kHomePage,
  kLabel,
  kCount,
};

struct RowLook {
  int size;  // character cell 8·size × 8·size
  int color;
};

using PageLooks = std::array<RowLook, static_cast<size_t>(RowKind::kCount)>;

// One OutTextXY of a page: (x, y) is the top-left corner of the first character.
struct InfoRow {
  int y;
  int x;
  RowKind kind;
  std::string_view text;  // CP866 bytes, broken into lines in advance
};

// A page: the look of each kind and the rows of each language, in drawing order.
struct InfoPage {
  PageLooks looks;
  std::span<const InfoRow> russian;
  std::span<const InfoRow> english;
  std::span<const InfoRow> lithuanian;

  std::span<const InfoRow> RowsFor(int16_t language) const;
};

// Draws the rows in order, switching size and colour only where a row's look differs from
// the one in force.
void DrawInfoRows(Graphics& g, const PageLooks& looks, std::span<const InfoRow> rows);

// The whole screen: erase, frame, the current language's rows, then one key and back to the
// main menu, with colour 15 and size 1 restored for it.
void ShowInfoPage(Context& ctx, const InfoPage& page);

}  // namespace olt
