#include "backends/window/frame_presenter.h"

namespace olt {

Rect FramePresenter::PaintWhole(const WindowCanvas& canvas) {
  if (canvas.pixels == nullptr || !haveFrame_) return {};
  placement_ = FitPicture(canvas.width, canvas.height);
  PaintScaled(*shown_, canvas.colours, canvas.black, placement_, canvas.pixels, canvas.pitch,
              canvas.width, canvas.height);
  painted_ = true;
  paintedGeneration_ = canvas.generation;
  return {0, 0, canvas.width - 1, canvas.height - 1};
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
  CopyRegion(frame, changed, *shown_);
  return WindowRegion(changed, placement_, canvas.width, canvas.height);
}

void FramePresenter::Keep(const Framebuffer& frame) {
  *shown_ = frame;
  haveFrame_ = true;
  painted_ = false;
}

void FramePresenter::Reset() {
  haveFrame_ = false;
  painted_ = false;
}

}  // namespace olt
