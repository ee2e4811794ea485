#pragma once
#include <cstddef>
#include <cstdint>

// One pixel of olt's first picture that is not black: position and colour number.
struct FirstPicturePixel {
  uint16_t x, y;
  uint8_t color;
};

extern const FirstPicturePixel kFirstPicture[];
extern const size_t kFirstPicturePixels;
