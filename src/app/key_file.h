#pragma once
#include <string>

namespace olt {

struct KeyFile {
  std::string text;
  std::string error;  // empty when the whole file was read
};

// Reads a key script from a file. A file that cannot be opened or read to its end (a
// directory, say) is an error, never an empty script.
KeyFile ReadKeyFile(const std::string& path);

}  // namespace olt
