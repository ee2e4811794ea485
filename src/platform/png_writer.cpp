/*
 * Turns a frame of palette indices into RGB triples, then checks, opens, encodes and closes; each
 * failure comes back as text naming the path.
 */
#include "platform/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/palette.h"
#include "platform/png_encoder.h"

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
  // The signs are tested first, since a negative size would wrap in the cast; the cast makes the
  // product size_t rather than int.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
    return "cannot write '" + path + "': the picture's size does not match its pixels";
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return "cannot write '" + path + "': " + std::strerror(errno);
  // The result is held until the file is closed; release() gives up ownership, so the deleter
  // cannot close it again.
  const bool encoded = EncodeRgbPng(file.get(), rgb, width, height);
  // A full disk may show only when the last buffered bytes go out.
  const bool closed = std::fclose(file.release()) == 0;
  if (!encoded || !closed) return "cannot write '" + path + "'";
  return {};
}

}  // namespace olt
