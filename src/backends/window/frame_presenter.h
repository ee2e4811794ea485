#pragma once
#include <memory>
#include <optional>

#include "backends/window/frame_scaling.h"
#include "backends/window/native_window.h"
#include "platform/framebuffer.h"
#include "platform/rect.h"

namespace olt {

// The present every window makes, written once: it keeps the frame the window shows and where
// the picture lies in the canvas, and paints into the canvas only the pixels that changed since
// the last present (a menu move or the opening picture's next pixels are a sliver of it).
class FramePresenter {
 public:
  FramePresenter() : shown_(std::make_unique<Framebuffer>()) {}

  // Paints frame into the canvas: whole when the canvas does not hold the last picture (a new
  // or resized surface, the first present), otherwise only what changed. Gives the canvas area
  // to send to the screen; empty when nothing changed there.
  Rect Present(const Framebuffer& frame, const WindowCanvas& canvas);
  // Paints the picture last presented whole into the canvas; the area to send.
  Rect PaintWhole(const WindowCanvas& canvas);
  // Whether the canvas holds the picture last presented, as painted.
  bool Holds(const WindowCanvas& canvas) const {
    return painted_ && canvas.pixels != nullptr && paintedGeneration_ == canvas.generation;
  }
  // The canvas was lost or may have been painted over: the next present paints it whole.
  void Forget() { painted_ = false; }
  // Takes a frame without a canvas to paint it on (a hidden window): it is painted whole once
  // there is one.
  void Keep(const Framebuffer& frame);
  void Reset();

  bool HasFrame() const { return haveFrame_; }
  const Placement& PicturePlacement() const { return placement_; }

 private:
  // On the heap: a frame with its tile marks is 345 KB.
  std::unique_ptr<Framebuffer> shown_;
  bool haveFrame_ = false;
  bool painted_ = false;
  uint64_t paintedGeneration_ = 0;
  Placement placement_;
};

}  // namespace olt
