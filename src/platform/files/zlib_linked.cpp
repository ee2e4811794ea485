/*
 * Serves the zlib calls from link-time addresses, so it never returns nullptr.
 */
#include "platform/files/zlib_calls.h"

namespace olt {

const ZlibCalls* Zlib(std::string& /*error*/) {
  static const ZlibCalls calls{deflateInit2_, deflateBound, deflate, deflateEnd, crc32};
  return &calls;
}

}  // namespace olt
