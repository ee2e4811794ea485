/*
 * Finds the shared module that holds the window backend, loads it with dlopen and returns the
 * backend its entry function makes, or a text saying why there is none. LoadWindowBackend asks
 * ChooseWindowModules for the candidates in order of preference and tries LoadModule on them until
 * one loads. A module can load and still fail to open its surface, so while candidates are left
 * over the backend is wrapped in FirstThatOpens, which moves on to them at that point.
 */
#include "platform/window/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/window_module_entry.h"

namespace olt {

namespace {

// readlink writes no terminating zero, so the string is built from the returned length:
// "/opt/olt/bin/olt" gives "/opt/olt/bin". When the link cannot be read, the current directory
// stands in.
std::string ProgramDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  std::string program(path.data(), static_cast<size_t>(length));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

// One module's backend; error says why there is none.
std::unique_ptr<Backend> LoadModule(const std::string& name, const WindowOptions& options,
                                    std::string& error) {
  const std::string directory = ProgramDirectory();
  bool found = false;
  for (const std::string& path : {directory + "/" + name, directory + "/../lib/olt/" + name}) {
    if (access(path.c_str(), F_OK) != 0) continue;
    // Set as soon as a file exists, even if it then fails to load, so that the "no ... beside the
    // program" text is not added to a more exact reason.
    found = true;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      error += std::string(dlerror()) + "; ";
      continue;
    }
    // Never closed: the backend's code lives in the module until the program ends.
    const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntryName));
    if (entry == nullptr) {
      error += path + " has no window backend; ";
      continue;
    }
    return std::unique_ptr<Backend>(entry(&options));
  }
  if (!found) error += "no " + name + " beside the program or in ../lib/olt; ";
  return nullptr;
}

// Opens the first module's surface, and where it cannot, the next module's: the X11 module
// leaves displays of depths it does not paint to SDL's. Only a module that is needed is loaded.
class FirstThatOpens : public Backend {
 public:
  FirstThatOpens(std::unique_ptr<Backend> first, std::vector<std::string> rest,
                 const WindowOptions& options)
      : current_(std::move(first)), rest_(std::move(rest)), options_(options) {}

  bool OpenSurface() override {
    if (current_->OpenSurface()) return true;
    for (const std::string& name : rest_) {
      std::string error;
      std::unique_ptr<Backend> next = LoadModule(name, options_, error);
      if (next == nullptr) continue;
      // Replaced before its surface is tried, which destroys the backend that failed; if none
      // opens, the last one loaded stays, so current_ is never null.
      current_ = std::move(next);
      if (current_->OpenSurface()) return true;
    }
    return false;
  }
  void CloseSurface() override { current_->CloseSurface(); }
  void Present(const Framebuffer& frame) override { current_->Present(frame); }
  Key WaitKey() override { return current_->WaitKey(); }
  bool KeyWaiting() override { return current_->KeyWaiting(); }
  void Sleep(int milliseconds) override { current_->Sleep(milliseconds); }
  uint32_t RandomSeed() override { return current_->RandomSeed(); }

 private:
  std::unique_ptr<Backend> current_;
  std::vector<std::string> rest_;
  // A copy, because OpenSurface may load another module after LoadWindowBackend has returned.
  WindowOptions options_;
};

}  // namespace

WindowModules ChooseWindowModules(const char* backend, const char* display) {
  const std::string_view choice = backend == nullptr ? "" : backend;
  if (choice == "sdl") return {{kWindowModuleName}, ""};
  if (choice == "x11") return {{kX11WindowModuleName}, ""};
  if (!choice.empty()) {
    return {{},
            "OLT_WINDOW_BACKEND is '" + std::string(choice.substr(0, 40)) +
                "': it must be sdl, x11 or unset"};
  }
  if (display != nullptr && *display != '\0') {
    return {{kX11WindowModuleName, kWindowModuleName}, ""};
  }
  return {{kWindowModuleName}, ""};
}

LoadedWindow LoadWindowBackend(const WindowOptions& options) {
  const WindowModules modules =
      ChooseWindowModules(std::getenv("OLT_WINDOW_BACKEND"), std::getenv("DISPLAY"));
  if (modules.names.empty()) return {nullptr, "cannot open the window: " + modules.error};
  std::string errors;
  for (size_t i = 0; i < modules.names.size(); ++i) {
    std::unique_ptr<Backend> backend = LoadModule(modules.names[i], options, errors);
    if (backend == nullptr) continue;
    // With X11 loaded at i = 0, SDL is left in rest and the wrapper is needed; with SDL loaded at
    // i = 1, rest is empty and the backend goes out bare.
    std::vector<std::string> rest(modules.names.begin() + static_cast<long>(i) + 1,
                                  modules.names.end());
    if (rest.empty()) return {std::move(backend), ""};
    return {std::make_unique<FirstThatOpens>(std::move(backend), std::move(rest), options), ""};
  }
  // Cuts the final "; ". There is one to cut, since names is not empty here and every failed
  // LoadModule adds a reason that ends so.
  errors.resize(errors.size() - 2);
  return {nullptr, "cannot load the window: " + errors};
}

}  // namespace olt
