#pragma once
#include <string>

#include "app/options.h"

namespace olt {

// Why the run's files cannot all be used, when two of them (the key file, the screenshot, the
// texts' file) are one file: writing one would destroy the other. Empty when they are apart.
// Files are the same when their device and inode are, names the same when neither exists yet;
// a device (/dev/null) may be named twice.
std::string SameFiles(const Options& options);

}  // namespace olt
