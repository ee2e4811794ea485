#include "platform/window/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/window_module_entry.h"

namespace olt {

namespace {

std::string ProgramDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  std::string program(path.data(), static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

}  // namespace

LoadedWindow LoadWindowBackend(const WindowOptions& options) {
  const std::string directory = ProgramDirectory();
  const std::vector<std::string> candidates = {directory + "/" + kWindowModuleName,
                                               directory + "/../lib/olt/" + kWindowModuleName};
  std::string errors;
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      errors += std::string(dlerror()) + "; ";
      continue;
    }
    // Never closed: the backend's code lives in the module until the program ends.
    const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntryName));
    if (entry == nullptr) {
      errors += path + " has no window backend; ";
      continue;
    }
    return {std::unique_ptr<Backend>(entry(&options)), ""};
  }
  if (errors.empty()) {
    errors = "no " + std::string(kWindowModuleName) + " beside the program or in ../lib/olt";
  } else {
    errors.resize(errors.size() - 2);
  }
  return {nullptr, "cannot load the window: " + errors};
}

}  // namespace olt
