#pragma once
#include <csignal>

namespace olt {

// While it lives, a signal that would end the program (Ctrl-C, SIGTERM, SIGHUP, a closed pipe
// ...) first removes the temporary file named, then ends the program as that signal would have.
// Signals the program ignores stay ignored. Only one file is guarded at a time.
class RemovedOnSignal {
 public:
  RemovedOnSignal();
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // Creates the file with create (which returns its descriptor, or -1) with the signals blocked,
  // so that no signal comes between the file's making and its guarding; name lives in folder.
  template <typename Create>
  int Guard(int folder, const char* name, Create create) {
    Block();
    const int fd = create();
    if (fd >= 0) Keep(folder, name);
    Unblock();
    return fd;
  }
  // The file was renamed into place or removed: a signal now leaves it alone.
  void Release();

 private:
  void Block();
  void Unblock();
  void Keep(int folder, const char* name);

  sigset_t blocked_{};
  sigset_t previousMask_{};
};

}  // namespace olt
