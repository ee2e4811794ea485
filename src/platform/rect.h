#pragma once
#include <algorithm>

#include "platform/framebuffer.h"

namespace olt {

// A rectangle of pixels, both corners included; empty when right < left or bottom < top.
struct Rect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  // The rectangle between two corners given in any order.
  static constexpr Rect Spanning(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  }

  constexpr bool IsEmpty() const { return right < left || bottom < top; }

  // The part that lies inside other as well; empty when they do not meet.
  constexpr Rect Intersected(const Rect& other) const {
    const Rect both{std::max(left, other.left), std::max(top, other.top),
                    std::min(right, other.right), std::min(bottom, other.bottom)};
    return both.IsEmpty() ? Rect{} : both;
  }

  // The smallest rectangle holding both (an empty one adds nothing).
  constexpr Rect United(const Rect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  constexpr bool operator==(const Rect&) const = default;
};

// The whole 640 x 480 picture: everything drawn is clipped to it.
inline constexpr Rect kScreenRect = {0, 0, Framebuffer::kWidth - 1, Framebuffer::kHeight - 1};

}  // namespace olt
