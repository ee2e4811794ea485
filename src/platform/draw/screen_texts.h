#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/rect.h"

namespace olt {

// A console cell: 8 x 16 pixels, 80 columns by 30 rows of the picture.
inline constexpr int kConsoleCellWidth = 8;
inline constexpr int kConsoleCellHeight = 16;
inline constexpr int kConsoleColumns = Framebuffer::kWidth / kConsoleCellWidth;
inline constexpr int kConsoleRows = Framebuffer::kHeight / kConsoleCellHeight;
// A cell's glyph colour; its background is colour 0.
inline constexpr uint8_t kConsoleTextColor = 7;

// kPicture: no letters at all but a picture that a word names (the language choice's flags),
// so that a screen reader has something to say there too.
enum class TextFont { k8x8, kConsole8x16, kPicture };

// One thing the screen says: a string drawn in the 8 x 8 font, a run of console cells, or the
// name of a picture.
struct ScreenText {
  Rect box;  // the pixels its character cells cover
  TextFont font = TextFont::k8x8;
  int size = 1;  // of the 8 x 8 font; console cells are always 8 x 16
  uint8_t color = 15;
  std::string glyphs;  // CP866, one byte a character cell; UTF-8 for a picture's name
  // New whenever the text appears afresh; an identical redraw over itself keeps it, so a
  // reader can tell what is new since it last looked.
  uint64_t serial = 0;
  bool highlighted = false;  // the menu item under the highlight box
  bool answer = false;       // the result the screen shows, which a copy takes
  // The area a press takes as choosing it (a menu item's whole box); empty: its box.
  Rect target;

  std::string Utf8() const;
};

// The texts the picture shows, kept by the same drawing calls that paint them: a string
// stays until a bar, a clear or another text painted over it covers it.
class ScreenTexts {
 public:
  void Clear();
  // Everything that area touches is gone.
  void Cover(const Rect& area);
  // A string drawn from (x, y) in the 8 x 8 font; its letters cover what lies under them, its
  // blanks nothing. One that starts where a text of the same size and colour ends continues
  // it, so a line drawn in pieces reads as one.
  void AddText(int x, int y, int size, uint8_t color, std::string_view glyphs);
  // The word that names the picture in box (UTF-8), until something covers the box.
  void NamePicture(const Rect& box, std::string_view utf8);
  // One painted console cell (column and row from 1).
  void SetCell(int column, int row, uint8_t glyph);
  // Marks the text that starts at (x, y) as the highlighted one (none when no text starts
  // there); false when that changes nothing.
  bool Highlight(int x, int y);
  // Marks the text that starts at (x, y) as the screen's answer, until it is covered; false
  // when no text starts there.
  bool MarkAnswer(int x, int y);
  // The area a press takes as choosing the text that starts at (x, y), until it is covered.
  void SetTarget(int x, int y, const Rect& area);

  // Every text, top to bottom, then left to right. A row's console cells make one text a run,
  // without the blank cells at its ends.
  std::vector<ScreenText> InReadingOrder() const;
  // Changes whenever what the texts say changes (one appears, goes, or takes or loses the
  // highlight), and only then: what was aimed at the screen as it was shown can tell whether
  // that screen still shows, and a copy taken ahead whether it is still what a copy takes.
  uint64_t Revision() const { return revision_; }

 private:
  void RemoveTouching(const Rect& area);

  struct Cell {
    int16_t glyph = -1;  // -1: never painted since the last clear or cover
    uint64_t serial = 0;
  };
  std::vector<ScreenText> texts_;
  std::array<Cell, kConsoleColumns * kConsoleRows> cells_{};
  bool anyCell_ = false;  // whether a cell was painted since the cells were last all cleared
  uint64_t nextSerial_ = 1;
  uint64_t revision_ = 1;
};

// The texts as lines of UTF-8 in reading order, the highlighted one marked with "> ".
std::string ScreenTextLines(const ScreenTexts& texts);
// The texts as a JSON array in reading order, for a page's script: each with its text (UTF-8),
// box (x, y, width, height), serial and whether it is the highlighted one.
std::string ScreenTextsJson(const ScreenTexts& texts);

}  // namespace olt
