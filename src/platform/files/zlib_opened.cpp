#include <dlfcn.h>

#include "platform/files/zlib_calls.h"

namespace olt {

namespace {

// The name the linker would record for zlib 1.x.
constexpr char kZlibName[] = "libz.so.1";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

// Opened once, at the first picture, and never closed; a failure is not retried.
const ZlibCalls* Zlib(std::string& error) {
  static ZlibCalls calls{};
  static std::string failure;
  static const bool opened = [] {
    void* library = dlopen(kZlibName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      failure = std::string("zlib is needed to write a PNG: ") + (why != nullptr ? why : kZlibName);
      return false;
    }
    const bool all = Find(library, "deflateInit2_", calls.init) &&
                     Find(library, "deflateBound", calls.bound) &&
                     Find(library, "deflate", calls.deflate) &&
                     Find(library, "deflateEnd", calls.end) && Find(library, "crc32", calls.crc);
    if (!all) failure = std::string(kZlibName) + " lacks the calls that write a PNG";
    return all;
  }();
  if (!opened) error = failure;
  return opened ? &calls : nullptr;
}

}  // namespace olt
