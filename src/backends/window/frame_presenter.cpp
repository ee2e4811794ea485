/*
 * Keeps a window's canvas in step with the latest frame while painting as little as it can.
 * Present compares the new frame with the kept one and paints just the changed pixels; when Holds
 * turns the canvas down, it keeps the frame and has PaintWhole draw it afresh. Both return the
 * window rectangle to update, with inclusive edges, or an empty one when nothing was painted.
 */
#include "backends/window/frame_presenter.h"

#include <algorithm>

namespace olt {

namespace {

// The first and last rows of the frame that hold a pixel other than colour 0; empty when none.
Rect RowsNotBlack(const Framebuffer& frame) {
  const auto rowIsBlack = [&frame](int y) {
    const uint8_t* row = &frame.pixels[static_cast<size_t>(y) * Framebuffer::kWidth];
    return std::all_of(row, row + Framebuffer::kWidth, [](uint8_t p) { return p == 0; });
  };
  int top = 0, bottom = Framebuffer::kHeight - 1;
  while (top <= bottom && rowIsBlack(top)) ++top;
  while (bottom >= top && rowIsBlack(bottom)) --bottom;
  // In an all-black frame top has run to kHeight, past bottom.
  if (top > bottom) return {};
  return {0, top, Framebuffer::kWidth - 1, bottom};
}

}  // namespace

Rect FramePresenter::PaintWhole(const WindowCanvas& canvas) {
  if (canvas.pixels == nullptr || !haveFrame_) return {};
  placement_ = FitPicture(canvas.width, canvas.height);
  painted_ = true;
  paintedGeneration_ = canvas.generation;
  const Rect whole{0, 0, canvas.width - 1, canvas.height - 1};
  if (!canvas.blank) {
    PaintScaled(*shown_, canvas.colours, canvas.black, placement_, canvas.pixels, canvas.pitch,
                canvas.width, canvas.height);
    return whole;
  }
  // Only the band of window rows over the picture's rows that are not all black.
  const Rect band = WindowRegion(RowsNotBlack(*shown_), placement_, canvas.width, canvas.height);
  if (band.IsEmpty()) return {};
  Placement inBand = placement_;
  // The pixel pointer below starts at row band.top, so the picture moves up by as much: with y at
  // 40 and a band from row 100, it is placed at -60.
  inBand.y -= band.top;
  PaintScaled(*shown_, canvas.colours, canvas.black, inBand,
              canvas.pixels + static_cast<size_t>(band.top) * canvas.pitch, canvas.pitch,
              canvas.width, band.bottom - band.top + 1);
  return {0, band.top, canvas.width - 1, band.bottom};
}

Rect FramePresenter::Present(const Framebuffer& frame, const WindowCanvas& canvas) {
  if (!Holds(canvas)) {
    Keep(frame);
    return PaintWhole(canvas);
  }
  const Rect changed = ChangedRegion(*shown_, frame);
  if (changed.IsEmpty()) return {};
  PaintChangedPixels(*shown_, frame, canvas.colours, placement_, changed, canvas.pixels,
                     canvas.pitch, canvas.width, canvas.height);
  // Must follow the painting, which still reads the old pixels from *shown_.
  CopyRegion(frame, changed, *shown_);
  return WindowRegion(changed, placement_, canvas.width, canvas.height);
}

void FramePresenter::Keep(const Framebuffer& frame) {
  *shown_ = frame;
  haveFrame_ = true;
  // The canvas still shows the earlier frame until PaintWhole runs.
  painted_ = false;
}

void FramePresenter::Reset() {
  haveFrame_ = false;
  painted_ = false;
}

}  // namespace olt
