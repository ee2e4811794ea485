#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/quoted_name.h"

namespace olt {

// Writes bytes as the whole content of the file at path. A new file, or a regular file with one
// link that we own in a folder we may write, is written whole or not at all: the bytes go to a
// temporary file ".olt-XXXXXX" beside it, renamed over it once they are on disk (removed again
// when the write fails or a signal ends the program), with the permissions, ACL and extended
// attributes of the file it replaces. Anything else is written in place, once it is known that
// we may: one of the program's own open streams (/dev/stdout, /dev/fd/N, whatever stdout goes
// to), a device, a file with other links or another owner, a file in a folder we may not write,
// a file mounted on its own or whose attributes cannot be handed on; the room for the bytes is
// reserved first where the file system can. A read-only file is refused, as a shell's > does.
// Returns an empty string on success, else one line "cannot write 'path': reason".
std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

#ifdef _WIN32
// Opens a file to read in binary, by its wide-character name in the long form (past 260
// characters), sharing it with other programs; null with the reason when it cannot.
std::FILE* OpenToRead(const std::string& path, std::string& reason);
#endif

// The line that names a failed write.
inline std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "cannot write " + QuotedName(path) + ": " + reason;
}

}  // namespace olt
