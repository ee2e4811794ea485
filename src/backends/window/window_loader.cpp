#include "backends/window/window_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "backends/window/window_module_entry.h"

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

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool ReadAt(int fd, void* buffer, size_t size, off_t offset) {
  return pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

// One module's backend; error says why there is none.
std::unique_ptr<Backend> LoadModule(const std::string& name, const WindowOptions& options,
                                    std::string& error) {
  const std::string directory = ProgramDirectory();
  bool found = false;
  for (const std::string& path : {directory + "/" + name, directory + "/../lib/olt/" + name}) {
    if (access(path.c_str(), F_OK) != 0) continue;
    found = true;
    if (const std::string damage = ModuleDamage(path); !damage.empty()) {
      error += "the window module is damaged: " + damage + "; ";
      continue;
    }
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
    // A display that the first window could not reach at all is what the line names, not what
    // the next one makes of the same dead display.
    if (current_->SurfaceError().starts_with(kNoDisplayPrefix)) {
      unreachable_ = current_->SurfaceError();
    }
    for (const std::string& name : rest_) {
      std::string error;
      std::unique_ptr<Backend> next = LoadModule(name, options_, error);
      if (next == nullptr) continue;
      current_ = std::move(next);
      if (current_->OpenSurface()) {
        unreachable_.clear();
        return true;
      }
    }
    return false;
  }
  void CloseSurface() override { current_->CloseSurface(); }
  void Present(const Framebuffer& frame) override { current_->Present(frame); }
  Input WaitInput() override { return current_->WaitInput(); }
  bool InputWaiting() override { return current_->InputWaiting(); }
  void Sleep(int milliseconds) override { current_->Sleep(milliseconds); }
  void SleepUntilInputWaiting(int milliseconds) override {
    current_->SleepUntilInputWaiting(milliseconds);
  }
  uint32_t RandomSeed() override { return current_->RandomSeed(); }
  std::string SurfaceError() const override {
    return unreachable_.empty() ? current_->SurfaceError() : unreachable_;
  }
  void ShowTexts(const ScreenTexts& texts) override { current_->ShowTexts(texts); }
  void PutOnClipboard(const std::string& utf8) override { current_->PutOnClipboard(utf8); }
  void ShowPrompt(Prompt prompt) override { current_->ShowPrompt(prompt); }
  void PointerGave(const std::vector<Key>& keys) override { current_->PointerGave(keys); }

 private:
  std::unique_ptr<Backend> current_;
  std::vector<std::string> rest_;
  WindowOptions options_;
  std::string unreachable_;
};

}  // namespace

// dlopen maps the module's segments as its header describes them; touching a page that lies
// past the end of a truncated file kills the process with SIGBUS. So before loading, every
// loadable segment and the section table must lie inside the file.
std::string ModuleDamage(const std::string& path) {
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return "";  // dlopen says why it cannot be opened
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
  const auto size = static_cast<uint64_t>(info.st_size);
  const std::string sizeText = path + " is " + std::to_string(size) + " bytes";

  ElfW(Ehdr) header{};
  if (size < sizeof(header) || !ReadAt(file.get(), &header, sizeof(header), 0) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return sizeText + ", with no ELF header";
  }
  // A module for another kind of machine is left to dlopen, which names the mismatch.
  if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) return "";

  uint64_t needed = sizeof(header);
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) {
    return sizeText + ", its ELF header has no usable program headers";
  }
  const uint64_t programHeadersEnd =
      static_cast<uint64_t>(header.e_phoff) + uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (programHeadersEnd > size) {
    return sizeText + ", its program headers need " + std::to_string(programHeadersEnd);
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(file.get(), segments.data(), segments.size() * sizeof(ElfW(Phdr)),
              static_cast<off_t>(header.e_phoff))) {
    return sizeText + ", its program headers cannot be read";
  }
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type == PT_LOAD) {
      needed = std::max<uint64_t>(needed, uint64_t{segment.p_offset} + segment.p_filesz);
    }
  }
  if (header.e_shoff != 0) {
    needed = std::max<uint64_t>(
        needed, uint64_t{header.e_shoff} + uint64_t{header.e_shnum} * header.e_shentsize);
  }
  if (needed > size) return sizeText + ", its contents need " + std::to_string(needed);
  return "";
}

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
    std::vector<std::string> rest(modules.names.begin() + static_cast<long>(i) + 1,
                                  modules.names.end());
    if (rest.empty()) return {std::move(backend), ""};
    return {std::make_unique<FirstThatOpens>(std::move(backend), std::move(rest), options), ""};
  }
  errors.resize(errors.size() - 2);
  return {nullptr, "cannot load the window: " + errors};
}

}  // namespace olt
