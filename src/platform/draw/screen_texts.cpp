/*
 * Keeps a record of the words now visible on the picture and turns it into text lines or JSON.
 * Strings and picture names live in texts_, console cells in the cells_ grid; the two meet only in
 * InReadingOrder, which both output functions read. New content first removes what it paints over,
 * then takes its number from the shared nextSerial_. Boxes include their right and bottom pixels,
 * hence the +1 and -1 in the sums. Marks and targets find a text by its exact top left corner, so
 * they must come after the draw.
 */
#include "platform/draw/screen_texts.h"

#include <algorithm>
#include <utility>

#include "platform/draw/cp866.h"
#include "platform/draw/fonts.h"

namespace olt {

namespace {

// Column and row count from 1: column 2, row 3 gives x 8 to 15 and y 32 to 47.
Rect CellBox(int column, int row) {
  const int left = (column - 1) * kConsoleCellWidth;
  const int top = (row - 1) * kConsoleCellHeight;
  return {left, top, left + kConsoleCellWidth - 1, top + kConsoleCellHeight - 1};
}

bool Touches(const Rect& a, const Rect& b) { return !a.Intersected(b).IsEmpty(); }

// A glyph that paints no pixel says nothing: a space, or what rubbing out leaves.
bool IsBlankCell(int16_t glyph) {
  // The cast would turn the -1 of an unpainted cell into glyph 255, so callers test for that
  // first.
  const auto& rows = kConsoleFont8x16[static_cast<uint8_t>(glyph)];
  return std::all_of(rows.begin(), rows.end(), [](uint8_t bits) { return bits == 0; });
}

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 kept as it is.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// A whole number in decimal (a text may start left of the screen, so x can be negative).
void AppendNumber(std::string& out, int64_t value) {
  if (value < 0) out += '-';
  // Through unsigned arithmetic, so that no negation can overflow.
  uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The largest 64-bit magnitude has 20 digits. They are stored last digit first and appended
  // backwards; the do loop runs once even for 0, which gives "0".
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) out += digits[--count];
}

// A glyph of the 8 x 8 font that paints no pixel: a space and the like.
bool IsBlankGlyph(char glyph) {
  const auto& rows = kFont8x8[static_cast<uint8_t>(glyph)];
  return std::all_of(rows.begin(), rows.end(), [](uint8_t bits) { return bits == 0; });
}

bool SameLook(const ScreenText& text, int y, int size, uint8_t color) {
  return text.font == TextFont::k8x8 && text.size == size && text.color == color &&
         text.box.top == y;
}

}  // namespace

// A picture's name is UTF-8 already, and a second conversion would garble it.
std::string ScreenText::Utf8() const {
  return font == TextFont::kPicture ? glyphs : Cp866ToUtf8(glyphs);
}

// The serial counter keeps running across a clear, so a text drawn afterwards never reuses an old
// number.
void ScreenTexts::Clear() {
  if (!texts_.empty() || anyCell_) ++revision_;
  texts_.clear();
  if (anyCell_) cells_.fill({});
  anyCell_ = false;
}

// A text goes as a whole even if the area touches one pixel of its box. Console cells are left
// alone; Cover deals with those.
void ScreenTexts::RemoveTouching(const Rect& area) {
  if (std::erase_if(texts_, [&](const ScreenText& text) { return Touches(text.box, area); }) != 0) {
    ++revision_;
  }
}

void ScreenTexts::Cover(const Rect& area) {
  // Clipping comes first because the cell indices below are computed from these edges and must
  // stay inside the grid.
  const Rect onScreen = area.Intersected(kScreenRect);
  if (onScreen.IsEmpty()) return;
  RemoveTouching(onScreen);
  if (!anyCell_) return;
  // Here rows and columns count from 0, and a partly touched cell is emptied entirely: y 20 to 40
  // empties rows 1 and 2.
  for (int row = onScreen.top / kConsoleCellHeight; row <= onScreen.bottom / kConsoleCellHeight;
       ++row) {
    for (int column = onScreen.left / kConsoleCellWidth;
         column <= onScreen.right / kConsoleCellWidth; ++column) {
      Cell& cell = cells_[row * kConsoleColumns + column];
      if (cell.glyph >= 0) ++revision_;
      cell = {};
    }
  }
}

void ScreenTexts::AddText(int x, int y, int size, uint8_t color, std::string_view glyphs) {
  if (glyphs.empty()) return;
  const int cell = 8 * size;
  // Three glyphs of size 2 from x = 10 make cells of 16 pixels and a right edge of 57, so a string
  // continuing this one starts at x = 58.
  const Rect box{x, y, x + cell * static_cast<int>(glyphs.size()) - 1, y + cell - 1};
  if (!Touches(box, kScreenRect)) return;
  // This must precede the covering below, or an identical redraw would remove its own entry and
  // come back with a new serial.
  for (const ScreenText& text : texts_) {
    if (SameLook(text, y, size, color) && text.box.left == x && text.glyphs == glyphs) return;
  }
  // Only the cells that paint a pixel cover what lies under them: a blank paints nothing, so a
  // text under a row's leading blanks or the gap between its words stays in sight.
  for (size_t first = 0; first < glyphs.size();) {
    if (IsBlankGlyph(glyphs[first])) {
      ++first;
      continue;
    }
    size_t end = first;
    while (end < glyphs.size() && !IsBlankGlyph(glyphs[end])) ++end;
    const int left = x + cell * static_cast<int>(first);
    // "AB CD" at x = 0, size 1, covers 0 to 15 and 24 to 39, but not the gap at 16 to 23.
    Cover({left, y, left + cell * static_cast<int>(end - first) - 1, y + cell - 1});
    first = end;
  }
  // Searched only after the covering, so that a text just painted over is not extended. The grown
  // text keeps its marks and target but gets a new serial.
  for (ScreenText& text : texts_) {
    if (!SameLook(text, y, size, color) || text.box.right + 1 != x) continue;
    text.glyphs += glyphs;
    text.box.right = box.right;
    text.serial = nextSerial_++;
    ++revision_;
    return;
  }
  ++revision_;
  texts_.push_back(
      {box, TextFont::k8x8, size, color, std::string(glyphs), nextSerial_++, false, false, {}});
}

void ScreenTexts::SetCell(int column, int row, uint8_t glyph) {
  if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return;
  // The cell's background is painted too: whatever text lay under it is broken.
  RemoveTouching(CellBox(column, row));
  // Glyphs 0 to 255 never clash with the -1 of an unpainted cell. A blank is stored too, and so
  // joins its neighbours into one run.
  cells_[(row - 1) * kConsoleColumns + (column - 1)] = {glyph, nextSerial_++};
  ++revision_;
  anyCell_ = true;
}

void ScreenTexts::NamePicture(const Rect& box, std::string_view utf8) {
  RemoveTouching(box);
  ++revision_;
  texts_.push_back(
      {box, TextFont::kPicture, 1, 0, std::string(utf8), nextSerial_++, false, false, {}});
}

bool ScreenTexts::Highlight(int x, int y) {
  bool changed = false;
  for (ScreenText& text : texts_) {
    // Texts that start elsewhere lose the mark in the same pass, so a position where nothing
    // starts clears the highlight.
    const bool wanted = text.box.left == x && text.box.top == y;
    changed |= text.highlighted != wanted;
    text.highlighted = wanted;
  }
  if (changed) ++revision_;
  return changed;
}

bool ScreenTexts::MarkAnswer(int x, int y) {
  bool found = false;
  for (ScreenText& text : texts_) {
    if (text.box.left != x || text.box.top != y) continue;
    // Marking an answer again leaves the revision alone but still returns true. Unlike Highlight,
    // this leaves marks on other texts in place.
    if (!text.answer) ++revision_;
    text.answer = true;
    found = true;
  }
  return found;
}

void ScreenTexts::SetTarget(int x, int y, const Rect& area) {
  for (ScreenText& text : texts_) {
    if (text.box.left == x && text.box.top == y) text.target = area;
  }
}

// Works on a copy, to which the console runs are added; the stored texts keep their drawing order.
std::vector<ScreenText> ScreenTexts::InReadingOrder() const {
  std::vector<ScreenText> all = texts_;
  for (int row = 1; anyCell_ && row <= kConsoleRows; ++row) {
    const Cell* cells = &cells_[(row - 1) * kConsoleColumns];
    for (int start = 0; start < kConsoleColumns;) {
      if (cells[start].glyph < 0) {
        ++start;
        continue;
      }
      // An unpainted cell ends a run, a painted blank does not. If columns 5 to 9 hold blank, O,
      // K, blank, blank, then start is 4 and end is 9; trimming leaves first 5 and last 6, a box
      // from x = 40 to 55.
      int end = start;  // one past the run
      uint64_t serial = 0;
      while (end < kConsoleColumns && cells[end].glyph >= 0) {
        // The newest cell dates the whole run, counting blanks that are trimmed off below.
        serial = std::max(serial, cells[end++].serial);
      }
      int first = start;
      int last = end - 1;
      while (first <= last && IsBlankCell(cells[first].glyph)) ++first;
      while (last >= first && IsBlankCell(cells[last].glyph)) --last;
      // A run of nothing but blanks ends with first past last and adds no text.
      if (first <= last) {
        ScreenText text;
        text.box = CellBox(first + 1, row).United(CellBox(last + 1, row));
        text.font = TextFont::kConsole8x16;
        text.color = kConsoleTextColor;
        for (int k = first; k <= last; ++k) {
          text.glyphs.push_back(static_cast<char>(cells[k].glyph));
        }
        text.serial = serial;
        all.push_back(std::move(text));
      }
      start = end;
    }
  }
  // Few texts are on a screen at once: an insertion sort does, in a fraction of the code.
  auto before = [](const ScreenText& a, const ScreenText& b) {
    return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
  };
  // The comparison is strict, so texts with the same corner keep their order: stored texts in
  // drawing order, then console runs.
  for (size_t i = 1; i < all.size(); ++i) {
    for (size_t k = i; k > 0 && before(all[k], all[k - 1]); --k) std::swap(all[k], all[k - 1]);
  }
  return all;
}

// Each text gets its own line, even when several share a row of the picture.
std::string ScreenTextLines(const ScreenTexts& texts) {
  std::string lines;
  for (const ScreenText& text : texts.InReadingOrder()) {
    if (text.highlighted) lines += "> ";
    lines += text.Utf8();
    lines += '\n';
  }
  return lines;
}

std::string ScreenTextsJson(const ScreenTexts& texts) {
  std::string json = "[";
  for (const ScreenText& text : texts.InReadingOrder()) {
    // Anything beyond the opening bracket means an object is already there; with no texts the
    // result is "[]".
    if (json.size() > 1) json += ',';
    json += "{\"text\":";
    AppendJsonString(json, text.Utf8());
    // Each name brings its leading comma, as "text" always comes first. Edges 40 and 55 give a
    // width of 16.
    const std::pair<const char*, int64_t> fields[] = {
        {",\"x\":", text.box.left},
        {",\"y\":", text.box.top},
        {",\"width\":", text.box.right - text.box.left + 1},
        {",\"height\":", text.box.bottom - text.box.top + 1},
        {",\"serial\":", static_cast<int64_t>(text.serial)},
    };
    for (const auto& [name, value] : fields) {
      json += name;
      AppendNumber(json, value);
    }
    json += text.highlighted ? ",\"selected\":true}" : ",\"selected\":false}";
  }
  return json + "]";
}

}  // namespace olt
