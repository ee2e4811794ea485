#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace olt {

namespace {

// Writes all of bytes to fd, going on after short writes and interruptions; false with errno
// set on the first failure.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Closes fd and says whether everything written reached the file system (close reports the
// late errors of network and some full file systems).
bool WriteAndClose(int fd, const std::vector<uint8_t>& bytes) {
  const bool wrote = WriteAll(fd, bytes);
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!wrote) errno = writeError;
  return wrote && closed;
}

// A file that is not a regular one (a terminal, a pipe, /dev/stdout) is written in place:
// renaming over it would replace the device or pipe itself.
std::string WriteInPlace(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0 || !WriteAndClose(fd, bytes)) return CannotWrite(path, std::strerror(errno));
  return {};
}

// A regular file is replaced whole or not at all: the bytes go to a temporary file beside it,
// which is renamed over it only once every byte is written and closed.
std::string WriteReplacing(const std::string& path, const std::string& target,
                           const std::vector<uint8_t>& bytes, mode_t mode) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string temporary =
      folder + "." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return CannotWrite(path, std::strerror(errno));
  if (::fchmod(fd, mode) != 0 || !WriteAndClose(fd, bytes) ||
      ::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return CannotWrite(path, std::strerror(error));
  }
  return {};
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return CannotWrite(path, std::strerror(ENOENT));
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return CannotWrite(path, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) return WriteInPlace(path, bytes);
    // A link is followed, so that the file it names is replaced and the link kept.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) {
      return CannotWrite(path, std::strerror(errno));
    }
    return WriteReplacing(path, resolved, bytes, status.st_mode & 07777);
  }
  if (errno != ENOENT) return CannotWrite(path, std::strerror(errno));
  // A new file gets the permissions that creating it directly would have given.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return WriteReplacing(path, path, bytes, 0666 & ~mask);
}

}  // namespace olt
