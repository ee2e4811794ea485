#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace olt {

// Writes bytes as the whole content of the file at path, or nothing at all: a regular file is
// replaced by renaming a temporary file beside it once every byte is written and closed.
// Returns an empty string on success, else one line "cannot write 'path': reason".
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The line that names a failed write.
inline std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

}  // namespace olt
