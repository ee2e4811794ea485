// Loaded into the program by the file tests (LD_PRELOAD): logs the calls that put a file in place
// (fsync, rename) to OLT_FILE_CALLS_LOG, and raises the signal OLT_RAISE_AT_RENAME as a rename
// begins, when the temporary file is complete: a signal at the worst moment, every time. As the
// file OLT_SWAP_AT_OPEN is opened for writing, it first trades places with OLT_SWAP_WITH (a
// link, say): what a racer does between the program's checks and its opening, every time.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Log(const char* call) {
  const char* path = std::getenv("OLT_FILE_CALLS_LOG");
  if (path == nullptr) return;
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const ssize_t ignored = ::write(fd, call, std::strlen(call));
  (void)ignored;
  ::close(fd);
}

void AtRename() {
  Log("rename\n");
  if (const char* signal = std::getenv("OLT_RAISE_AT_RENAME")) std::raise(std::atoi(signal));
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Trades the places of the two files named, once, as path is opened for writing.
void AtOpen(const char* path, int flags) {
  static bool swapped = false;
  const char* swapAt = std::getenv("OLT_SWAP_AT_OPEN");
  const char* swapWith = std::getenv("OLT_SWAP_WITH");
  if (swapped || swapAt == nullptr || swapWith == nullptr || (flags & O_ACCMODE) == O_RDONLY ||
      std::strcmp(path, swapAt) != 0) {
    return;
  }
  swapped = true;
  constexpr unsigned kExchange = 1 << 1;  // RENAME_EXCHANGE
  ::syscall(SYS_renameat2, AT_FDCWD, swapAt, AT_FDCWD, swapWith, kExchange);
}

template <typename Open>
int OpenAfterSwap(const char* name, const char* path, int flags, va_list rest) {
  AtOpen(path, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
  return Next<Open>(name)(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = OpenAfterSwap<int (*)(const char*, int, ...)>("open", path, flags, rest);
  va_end(rest);
  return fd;
}

// What a fortified build calls where the flags are not known at compile time.
extern "C" int __open_2(const char* path, int flags) {
  AtOpen(path, flags);
  return Next<int (*)(const char*, int)>("__open_2")(path, flags);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  const int fd = OpenAfterSwap<int (*)(const char*, int, ...)>("open64", path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int fsync(int fd) {
  Log("fsync\n");
  return Next<int (*)(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
  AtRename();
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  AtRename();
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromFolder, from, toFolder,
                                                                       to);
}
