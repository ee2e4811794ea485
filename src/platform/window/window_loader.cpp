#include "platform/window/window_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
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

LoadedWindow LoadWindowBackend(const WindowOptions& options) {
  const std::string directory = ProgramDirectory();
  const std::vector<std::string> candidates = {directory + "/" + kWindowModuleName,
                                               directory + "/../lib/olt/" + kWindowModuleName};
  std::string errors;
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) continue;
    if (const std::string damage = ModuleDamage(path); !damage.empty()) {
      errors += "the window module is damaged: " + damage + "; ";
      continue;
    }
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
