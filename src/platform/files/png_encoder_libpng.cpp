// libpng is opened only when a picture is written: a run that writes none (--version, --help,
// a window, most headless runs) maps neither libpng nor the zlib it brings, and binds none of
// their symbols at start. Its header gives the types, the version and the library's name.
#include <dlfcn.h>
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <new>

#include "platform/files/png_encoder.h"

namespace olt {

namespace {

#define OLT_STRINGIFY_(x) #x
#define OLT_STRINGIFY(x) OLT_STRINGIFY_(x)
// The name the linker would have recorded: libpng16.so.16 for libpng 1.6.
constexpr char kLibpngName[] =
    "libpng" OLT_STRINGIFY(PNG_LIBPNG_VER_DLLNUM) ".so." OLT_STRINGIFY(PNG_LIBPNG_VER_SONUM);
#undef OLT_STRINGIFY
#undef OLT_STRINGIFY_

// The calls the encoder makes, looked up once in the library opened at the first picture.
struct Libpng {
  decltype(&png_create_write_struct) create_write_struct;
  decltype(&png_create_info_struct) create_info_struct;
  decltype(&png_destroy_write_struct) destroy_write_struct;
  decltype(&png_set_longjmp_fn) set_longjmp_fn;
  decltype(&png_longjmp) longjmp;
  decltype(&png_error) error;
  decltype(&png_get_io_ptr) get_io_ptr;
  decltype(&png_set_write_fn) set_write_fn;
  decltype(&png_set_IHDR) set_IHDR;
  decltype(&png_write_info) write_info;
  decltype(&png_write_row) write_row;
  decltype(&png_write_end) write_end;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The library's calls, or nullptr with why it could not be opened. Opened once and never
// closed; a failure is not retried.
const Libpng* OpenLibpng(std::string& error) {
  static Libpng calls{};
  static std::string failure;
  static const bool opened = [] {
    void* library = dlopen(kLibpngName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      failure =
          std::string("libpng is needed to write a PNG: ") + (why != nullptr ? why : kLibpngName);
      return false;
    }
    Libpng& c = calls;
    const bool all =
        Find(library, "png_create_write_struct", c.create_write_struct) &&
        Find(library, "png_create_info_struct", c.create_info_struct) &&
        Find(library, "png_destroy_write_struct", c.destroy_write_struct) &&
        Find(library, "png_set_longjmp_fn", c.set_longjmp_fn) &&
        Find(library, "png_longjmp", c.longjmp) && Find(library, "png_error", c.error) &&
        Find(library, "png_get_io_ptr", c.get_io_ptr) &&
        Find(library, "png_set_write_fn", c.set_write_fn) &&
        Find(library, "png_set_IHDR", c.set_IHDR) &&
        Find(library, "png_write_info", c.write_info) &&
        Find(library, "png_write_row", c.write_row) && Find(library, "png_write_end", c.write_end);
    if (!all) failure = std::string(kLibpngName) + " lacks the calls that write a PNG";
    return all;
  }();
  if (!opened) error = failure;
  return opened ? &calls : nullptr;
}

// The library's calls for the handlers below, which libpng calls back during the one encoding
// in progress (a program writes its pictures one at a time).
const Libpng* g_calls = nullptr;

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(g_calls->get_io_ptr(png));
  bool grown = true;
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // Outside the handler: png_error does not return.
  if (!grown) g_calls->error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// libpng's own handlers print to stderr; the caller tells the failure in its one line.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) {
  g_calls->longjmp(png, 1);
  std::abort();  // png_longjmp does not return
}
void WarnNowhere(png_structp, png_const_charp) {}

}  // namespace

// The classic interface rather than the simplified png_image one: that one always adds a
// colour-space chunk, which would change the bytes of every picture written so far.
std::string EncodeRgbPng(std::span<const uint8_t> rgb, int width, int height,
                         std::vector<uint8_t>& bytes) {
  std::string error;
  const Libpng* png_calls = OpenLibpng(error);
  if (png_calls == nullptr) return error;
  g_calls = png_calls;
  const Libpng& c = *png_calls;
  png_structp png = c.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, WarnNowhere);
  png_infop info = png ? c.create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    c.destroy_write_struct(&png, &info);
    return "out of memory";
  }
  if (setjmp(*c.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    c.destroy_write_struct(&png, &info);
    return "out of memory";
  }
  c.set_write_fn(png, &bytes, AppendBytes, FlushNothing);
  c.set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
             PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  c.write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // libpng takes a non-const row pointer but only reads from it.
    c.write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
  }
  c.write_end(png, nullptr);
  c.destroy_write_struct(&png, &info);
  return "";
}

}  // namespace olt
