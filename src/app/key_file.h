#pragma once
#include <cstddef>
#include <string>

namespace olt {

// More than any key script needs: a larger file (or an endless stream) is refused, not read.
inline constexpr size_t kMaxKeyFileBytes = size_t{1} << 20;

struct KeyFile {
  std::string text;
  std::string error;  // empty when the whole file was read
};

// Reads a key script from a file of at most kMaxKeyFileBytes. A file that cannot be opened or
// read to its end (a directory, say), or is larger, is an error, never an empty script.
KeyFile ReadKeyFile(const std::string& path);

}  // namespace olt
