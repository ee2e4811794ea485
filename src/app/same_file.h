#pragma once
#include <string>

#include "app/options.h"

namespace olt {

// Why the run's files cannot all be used, when two of them (the key file, the screenshot, the
// texts' file) are one file: writing one would destroy the other. Empty when they are apart.
// Files are the same when their device and inode are (on Windows their volume and file index);
// files not there yet when their folder is one folder and their names one name (on Windows, full
// paths that differ only in the case of their letters or the dots and spaces that end them). A
// device (/dev/null, NUL) may be named twice.
std::string SameFiles(const Options& options);

}  // namespace olt
