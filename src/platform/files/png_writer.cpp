/*
 * Turns palette pixels into RGB bytes and saves them as a PNG, with WritePng handing its expanded
 * frame to WriteRgbPng.
 */
#include "platform/files/png_writer.h"

#include <vector>

#include "platform/draw/palette.h"
#include "platform/files/png_encoder.h"
#include "platform/files/whole_file.h"

namespace olt {

std::string WritePng(const Framebuffer& frame, const std::string& path) {
  std::vector<uint8_t> rgb(frame.pixels.size() * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const Rgb colour = RgbOf(frame.pixels[i]);
    rgb[i * 3 + 0] = colour.red;
    rgb[i * 3 + 1] = colour.green;
    rgb[i * 3 + 2] = colour.blue;
  }
  return WriteRgbPng(rgb, Framebuffer::kWidth, Framebuffer::kHeight, path);
}

std::string WriteRgbPng(std::span<const uint8_t> rgb, int width, int height,
                        const std::string& path) {
  // The signs are tested before the cast to size_t, which also keeps the product out of int; 640 x
  // 480 needs 921600 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
    return CannotWrite(path, "the picture's size does not match its pixels");
  }
  // Encoding finishes in memory first, so if it fails WriteWholeFile is not called.
  std::vector<uint8_t> bytes;
  if (const std::string error = EncodeRgbPng(rgb, width, height, bytes); !error.empty()) {
    return CannotWrite(path, error);
  }
  return WriteWholeFile(path, bytes);
}

}  // namespace olt
