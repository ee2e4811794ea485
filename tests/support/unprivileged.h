#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace olt {

// Runs a check where file permissions hold. Root reads and writes whatever a file's mode says,
// so as root the check runs in a child process that has become the unprivileged user "nobody",
// after the given files and folders were handed to that user (what stops the check is then the
// permission under test, not a folder it may not enter). Elsewhere it runs as it is.
// The check returns what went wrong, or an empty string; so does this, or why no child could run.
std::string WithPermissionsHeld(const std::vector<std::filesystem::path>& handedOver,
                                const std::function<std::string()>& check);

}  // namespace olt
