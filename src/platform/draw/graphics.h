#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/draw/drawn_tiles.h"
#include "platform/draw/screen_texts.h"
#include "platform/framebuffer.h"

namespace olt {

using FillPattern = std::array<uint8_t, 8>;

// The checkerboard every bar is filled with; with colour 0 it paints a strip black.
inline constexpr FillPattern kDitherPattern = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// A BGI-style drawing layer over one framebuffer. A new object is in the state that
// InitGraph leaves: black screen, colour 15, 8 x 8 font at size 1, position (0, 0).
// Everything drawn is clipped to the screen.
class Graphics {
 public:
  static constexpr int16_t kGrOk = 0;

  Graphics() {
    // The first blanking marks the whole picture, as a fresh one is shown whole.
    drawn_.MarkAll();
    ResetSettings();
  }

  // Starts over on the one mode there is, whose driver and mode it names; the program opens the
  // surface before it and closes it after the last picture.
  void InitGraph(int16_t& graphDriver, int16_t& graphMode);
  int16_t GraphResult() const { return graphResult_; }

  void ClearViewPort();
  int GetMaxX() const { return Framebuffer::kWidth - 1; }
  int GetMaxY() const { return Framebuffer::kHeight - 1; }
  void SetColor(int color) { color_ = static_cast<uint8_t>(color & 15); }
  int GetColor() const { return color_; }

  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void PutPixel(int x, int y, int color);
  void SetFillPattern(const FillPattern& pattern, int color);
  void Bar(int x1, int y1, int x2, int y2);

  // Only font 0, direction 0 exist; size s gives 8s x 8s character cells.
  void SetTextStyle(int font, int direction, int size);
  int TextSize() const { return textSize_; }
  void OutTextXY(int x, int y, std::string_view text);
  void MoveTo(int x, int y);
  void OutText(std::string_view text);
  int GetX() const { return currentX_; }
  int GetY() const { return currentY_; }

  // Paints one 8 x 16 console cell: the glyph in colour 7 on colour 0 (column and row from 1).
  void PaintConsoleCell(int column, int row, uint8_t glyph);

  // Marks the text drawn from (x, y) as the menu item under the highlight box.
  void HighlightTextAt(int x, int y);
  // The area a press takes as choosing the text drawn from (x, y): a menu item's whole box.
  // Nothing is painted.
  void SetTextTarget(int x, int y, const Rect& area) { texts_.SetTarget(x, y, area); }
  // Names what the box shows, for a screen reader, where the picture holds no letters.
  void NamePicture(const Rect& box, std::string_view utf8);
  // Marks the text drawn from (x, y) as the screen's answer, the text a copy takes; nothing
  // is painted.
  void MarkAnswerAt(int x, int y);

  const Framebuffer& Frame() const { return frame_; }
  // What the picture says, as the drawing calls put it there.
  const ScreenTexts& Texts() const { return texts_; }

 private:
  void Plot(int x, int y, uint8_t color);
  // Marks the pixels left..right, top..bottom (clipped) as drawn on by the operation under way.
  void Mark(int left, int top, int right, int bottom);
  void DrawText(int x, int y, std::string_view text);
  void PaintGlyph(uint8_t* topLeft, const std::array<uint8_t, 8>& glyph, int size);
  void PaintClippedGlyph(int x, int y, const std::array<uint8_t, 8>& glyph, int size);

  // The settings that InitGraph restores.
  void ResetSettings();
  // The whole picture black and saying nothing.
  void Blank();

  Framebuffer frame_;
  DrawnTiles drawn_;
  ScreenTexts texts_;
  int16_t graphResult_ = kGrOk;
  uint8_t color_;
  FillPattern fillPattern_;
  uint8_t fillColor_;
  int textSize_;
  int currentX_;
  int currentY_;
};

}  // namespace olt
