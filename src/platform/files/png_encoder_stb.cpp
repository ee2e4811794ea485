// stb_image_write's encoder, its chunks gathered in memory, with zlib's deflate in place of its
// own, so that the files are libpng's byte for byte and as small.
#include <cstdlib>

#include "platform/files/zlib_calls.h"

namespace olt {
namespace {

// The zlib of the encoding in progress (a program writes its pictures one at a time); the
// encoder's deflate hook below takes no context of its own.
const ZlibCalls* g_zlib = nullptr;

// Deflates as libpng does by default (level 6, filtered rows); nullptr when zlib cannot. The
// encoder frees the result with free().
unsigned char* DeflateAsLibpng(const unsigned char* data, int length, int* outLength,
                               int /*quality*/) {
  const ZlibCalls& z = *g_zlib;
  z_stream stream{};
  if (z.init(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_FILTERED, ZLIB_VERSION,
             static_cast<int>(sizeof(z_stream))) != Z_OK) {
    return nullptr;
  }
  const uLong bound = z.bound(&stream, static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(bound));
  if (out == nullptr) {
    z.end(&stream);
    return nullptr;
  }
  stream.next_in = const_cast<Bytef*>(data);  // zlib only reads its input
  stream.avail_in = static_cast<uInt>(length);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(bound);
  const bool whole = z.deflate(&stream, Z_FINISH) == Z_STREAM_END;
  *outLength = static_cast<int>(stream.total_out);
  z.end(&stream);
  if (!whole) {
    std::free(out);
    return nullptr;
  }
  return out;
}

}  // namespace
}  // namespace olt

#define STBIW_ZLIB_COMPRESS olt::DeflateAsLibpng
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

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

constexpr size_t kSignatureBytes = 8;
// libpng writes the compressed rows in chunks of at most this many bytes.
constexpr size_t kLibpngIdatBytes = 8192;

uint32_t ReadBigEndian(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendPngChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  AppendBigEndian(out, static_cast<uint32_t>(size));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = g_zlib->crc(0, out.data() + typeAt, static_cast<uInt>(size + 4));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

// The encoder's one IDAT chunk cut as libpng cuts it, so that the file is libpng's byte for
// byte. False when the encoded file is not made of whole chunks.
bool CutAsLibpng(const std::vector<uint8_t>& png, std::vector<uint8_t>& out) {
  if (png.size() < kSignatureBytes) return false;
  out.assign(png.begin(), png.begin() + kSignatureBytes);
  std::vector<uint8_t> rows;
  size_t at = kSignatureBytes;
  while (at < png.size()) {
    if (png.size() - at < 12) return false;
    const size_t size = ReadBigEndian(&png[at]);
    if (png.size() - at - 12 < size) return false;
    const char* type = reinterpret_cast<const char*>(&png[at + 4]);
    const uint8_t* data = &png[at + 8];
    if (std::memcmp(type, "IDAT", 4) == 0) {
      rows.insert(rows.end(), data, data + size);
    } else {
      for (size_t cut = 0; cut < rows.size(); cut += kLibpngIdatBytes) {
        AppendPngChunk(out, "IDAT", rows.data() + cut,
                       std::min(kLibpngIdatBytes, rows.size() - cut));
      }
      rows.clear();
      out.insert(out.end(), png.begin() + at, png.begin() + at + 12 + size);
    }
    at += 12 + size;
  }
  return rows.empty();
}

}  // namespace

std::string EncodeRgbPng(std::span<const uint8_t> rgb, int width, int height,
                         std::vector<uint8_t>& bytes) {
  std::string error;
  g_zlib = Zlib(error);
  if (g_zlib == nullptr) return error;
  std::vector<uint8_t> encoded;
  Sink sink{&encoded};
  if (stbi_write_png_to_func(&AppendChunk, &sink, width, height, 3, rgb.data(), width * 3) == 0 ||
      sink.failed) {
    return "out of memory";
  }
  try {
    return CutAsLibpng(encoded, bytes) ? "" : "the encoder's chunks are malformed";
  } catch (const std::bad_alloc&) {
    return "out of memory";
  }
}

}  // namespace olt
