// Loaded into the program by the file tests (LD_PRELOAD): logs the calls that put a file in place
// (fsync, rename) to OLT_FILE_CALLS_LOG, and raises the signal OLT_RAISE_AT_RENAME as a rename
// begins, when the temporary file is complete: a signal at the worst moment, every time.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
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

}  // namespace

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
