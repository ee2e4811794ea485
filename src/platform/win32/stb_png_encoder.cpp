// Windows has no libpng here: stb_image_write's encoder, fed through a callback into the file
// that the caller opened, so that errors read as they do elsewhere.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/png_encoder.h"

namespace olt {

namespace {

struct Sink {
  std::FILE* file;
  bool failed = false;
};

void WriteChunk(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  const auto length = static_cast<size_t>(size);
  if (!sink->failed && std::fwrite(data, 1, length, sink->file) != length) sink->failed = true;
}

}  // namespace

bool EncodeRgbPng(std::FILE* file, std::span<const uint8_t> rgb, int width, int height) {
  Sink sink{file};
  const int encoded =
      stbi_write_png_to_func(&WriteChunk, &sink, width, height, 3, rgb.data(), width * 3);
  return encoded != 0 && !sink.failed;
}

}  // namespace olt
