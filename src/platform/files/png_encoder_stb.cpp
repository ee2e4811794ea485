// Windows has no libpng here: stb_image_write's encoder, its chunks gathered in memory.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <new>

#include "platform/files/png_encoder.h"

namespace olt {

namespace {

struct Sink {
  std::vector<uint8_t>* bytes;
  bool failed = false;
};

void AppendChunk(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  if (sink->failed) return;
  const auto* first = static_cast<const uint8_t*>(data);
  try {
    sink->bytes->insert(sink->bytes->end(), first, first + size);
  } catch (const std::bad_alloc&) {
    sink->failed = true;
  }
}

}  // namespace

bool EncodeRgbPng(std::span<const uint8_t> rgb, int width, int height,
                  std::vector<uint8_t>& bytes) {
  Sink sink{&bytes};
  const int encoded =
      stbi_write_png_to_func(&AppendChunk, &sink, width, height, 3, rgb.data(), width * 3);
  return encoded != 0 && !sink.failed;
}

}  // namespace olt
