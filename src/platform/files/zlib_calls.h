#pragma once
#include <zlib.h>

#include <string>

namespace olt {

// The zlib calls the PNG encoder makes. On Linux the library is opened only when the first
// picture is written, so that a run that writes none maps no zlib; Windows links it in.
struct ZlibCalls {
  decltype(&::deflateInit2_) init;  // the function behind zlib's deflateInit2 macro
  decltype(&::deflateBound) bound;
  decltype(&::deflate) deflate;
  decltype(&::deflateEnd) end;
  decltype(&::crc32) crc;
};

// The calls, or nullptr with why there are none in error.
const ZlibCalls* Zlib(std::string& error);

}  // namespace olt
