#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/removed_on_signal.h"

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

// Puts a regular file's written bytes on the disk. A file that cannot be synced (EINVAL: most of
// /proc and /sys) has nothing more to put there, which is no failure of the write.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

// Closes fd and says whether everything written reached the file system (close reports the
// late errors of network and some full file systems); a regular file's bytes are on the disk.
bool WriteAndClose(int fd, const std::vector<uint8_t>& bytes, bool regular) {
  bool wrote = WriteAll(fd, bytes) && (!regular || Synced(fd));
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!wrote) errno = writeError;
  return wrote && closed;
}

std::string Failed(const std::string& path, int error) {
  return CannotWrite(path, std::strerror(error));
}

// The descriptor of the program's own open stream that path names, if it does: /dev/fd/N and
// the like, or whatever stdout or stderr goes to (a file, a pipe, a terminal) under any name
// (/dev/stdout, //dev/./stdout, the file's own name). Opening such a name again would truncate
// the file behind the stream (a log the shell appends to) or replace it, and a pipe's name
// cannot be opened again at all.
std::optional<int> OwnStream(const std::string& path) {
  std::optional<int> named;
  const std::string_view name = path;
  if (name == "/dev/stdout") named = 1;
  if (name == "/dev/stderr") named = 2;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
    if (!name.starts_with(folder) || name.size() == folder.size()) continue;
    int fd = 0;
    for (const char c : name.substr(folder.size())) {
      if (c < '0' || c > '9' || fd > 100000) return std::nullopt;
      fd = fd * 10 + (c - '0');
    }
    named = fd;
  }
  if (named) {
    const int flags = ::fcntl(*named, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY) return named;
    return std::nullopt;
  }
  struct stat file;
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  for (const int fd : {1, 2}) {
    struct stat stream;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &stream) == 0 &&
        stream.st_dev == file.st_dev && stream.st_ino == file.st_ino) {
      return fd;
    }
  }
  return std::nullopt;
}

std::string WriteToStream(const std::string& path, int fd, const std::vector<uint8_t>& bytes) {
  // What the program printed before goes first.
  if (fd == 1) std::fflush(stdout);
  if (!WriteAll(fd, bytes)) return Failed(path, errno);
  return {};
}

// The file that path ends at once links in its last part are followed (a dangling link gives
// the name of the file to make, as a shell's > makes it); folders are left to the system.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::string target(static_cast<size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (target.starts_with('/') || slash == std::string::npos) {
      path = target;
    } else {
      path = path.substr(0, slash + 1) + target;
    }
  }
  errno = ELOOP;
  return std::nullopt;
}

struct Place {
  std::string folder;  // "." for a name without one
  std::string name;
};

Place PlaceOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The file a name leads to changed between its checks and its opening (a link or another file
// was put in its place): nothing is written to what it now leads to.
constexpr const char* kChanged = "the file changed while it was opened";

// In place: the file is opened as it is (never made), so that a device stays a device and a
// file keeps its links, owner, attributes and mount. The file opened must be the one that was
// checked (checked): a name that was no link is opened without following one, and a link is
// followed by the system, which refuses links it protects (a link in a shared folder such as
// /tmp owned by another user). A regular file's room for the new bytes is reserved before any
// old byte is overwritten, so that a full disk or a size limit leaves it as it was; where the
// file system cannot reserve room, the file is emptied and written, and a failure can leave
// it part-written.
std::string WriteInPlace(const std::string& path, const std::string& target,
                         const struct stat& checked, const std::vector<uint8_t>& bytes) {
  const bool throughLink = path != target;
  const int fd = ::open(throughLink ? path.c_str() : target.c_str(),
                        O_WRONLY | O_CLOEXEC | O_NOCTTY | (throughLink ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    return errno == ELOOP && !throughLink ? CannotWrite(path, kChanged) : Failed(path, errno);
  }
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(path, error);
  }
  if (status.st_dev != checked.st_dev || status.st_ino != checked.st_ino) {
    ::close(fd);
    return CannotWrite(path, kChanged);
  }
  const bool regular = S_ISREG(status.st_mode);
  const off_t size = static_cast<off_t>(bytes.size());
  bool reserved = false;
  if (regular && size > 0) {
    reserved = ::fallocate(fd, 0, 0, size) == 0;
    if (!reserved && errno != EOPNOTSUPP && errno != ENOSYS) {
      const int error = errno;
      ::close(fd);
      return Failed(path, error);
    }
  }
  // With the room reserved the old bytes are overwritten and the rest cut off after; without,
  // the file is emptied first.
  if (regular && !reserved && ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(path, error);
  }
  // What was reserved beyond the new bytes (the old file's tail) is cut off once they are in.
  const bool written =
      WriteAll(fd, bytes) && (!reserved || ::ftruncate(fd, size) == 0) && (!regular || Synced(fd));
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) return Failed(path, error);
  if (!closed) return Failed(path, errno);
  return {};
}

// A short name of fixed length, so that it fits wherever the target's name fits.
std::string TemporaryName(unsigned attempt) {
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^
                 static_cast<uint64_t>(::getpid()) << 20 ^ attempt * 0xBF58476D1CE4E5B9u;
  std::string name = ".olt-";
  for (int i = 0; i < 6; ++i, mix /= 62) name.push_back(kLetters[mix % 62]);
  return name;
}

enum class Renamed { kYes, kNo, kNotHere };

constexpr const char* kAccessAcl = "system.posix_acl_access";

// Gives the new file at fd the extended attributes of the file it replaces, its access ACL
// among them; false when one cannot be given (a file system or an owner that does not allow
// it), and the old file is then to be written in place. File capabilities are left behind, as
// writing to a file takes them away.
bool CopyAttributes(const std::string& from, int fd) {
  std::vector<char> names(1024);
  ssize_t listed;
  while ((listed = ::llistxattr(from.c_str(), names.data(), names.size())) < 0 && errno == ERANGE) {
    names.resize(names.size() * 4);
  }
  if (listed < 0) return errno == ENOTSUP;
  bool hasAccessAcl = false;
  std::vector<char> value(256);
  for (size_t at = 0; at < static_cast<size_t>(listed); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    if (std::strcmp(name, "security.capability") == 0) continue;
    hasAccessAcl = hasAccessAcl || std::strcmp(name, kAccessAcl) == 0;
    ssize_t length;
    while ((length = ::lgetxattr(from.c_str(), name, value.data(), value.size())) < 0 &&
           errno == ERANGE) {
      value.resize(value.size() * 4);
    }
    if (length < 0 || ::fsetxattr(fd, name, value.data(), static_cast<size_t>(length), 0) != 0) {
      return false;
    }
  }
  // A folder's default ACL gave the new file an ACL the old one did not have.
  return hasAccessAcl || ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA ||
         errno == ENOTSUP;
}

// Whole or nothing: the bytes go to a temporary file in the target's folder, on the disk before
// it is renamed over the target, and the folder's entry on the disk after. A file replaced
// (replaced, with its status) hands its permissions and extended attributes on; a new one gets
// what creating it directly gives (the umask, or the folder's default ACL). kNotHere: nothing
// was changed, and the file that is there is to be written in place: it is mounted on its own,
// no file can be made beside it (/proc), or its attributes cannot be handed on.
Renamed WriteReplacing(const std::string& target, const std::vector<uint8_t>& bytes,
                       const struct stat* replaced, int& error) {
  const Place place = PlaceOf(target);
  int folder = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder we may write but not list still takes the file; its entry is then not synced.
  const bool syncFolder = folder >= 0;
  if (folder < 0) folder = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = errno;
    return Renamed::kNo;
  }
  RemovedOnSignal guard;
  std::string temporary;
  int fd = -1;
  const mode_t created = replaced ? 0600 : 0666;
  for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(attempt);
    fd = guard.Guard(folder, temporary.c_str(), [&] {
      return ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, created);
    });
    if (fd < 0 && errno != EEXIST) break;
  }
  Renamed result = Renamed::kNo;
  if (fd < 0) {
    error = errno;
    if (replaced) result = Renamed::kNotHere;
  } else if (replaced &&
             (::fchmod(fd, replaced->st_mode & 07777) != 0 || !CopyAttributes(target, fd))) {
    error = errno;
    ::close(fd);
    ::unlinkat(folder, temporary.c_str(), 0);
    result = Renamed::kNotHere;
  } else if (!WriteAndClose(fd, bytes, true)) {
    error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
  } else if (::renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) {
    error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    if (replaced && (error == EBUSY || error == EXDEV)) result = Renamed::kNotHere;
  } else {
    result = Renamed::kYes;
    if (syncFolder) ::fsync(folder);
  }
  guard.Release();
  ::close(folder);
  return result;
}

// replaced: the status of the file there, nullptr for a file to make.
std::string Replace(const std::string& path, const std::string& target,
                    const std::vector<uint8_t>& bytes, const struct stat* replaced) {
  int error = 0;
  switch (WriteReplacing(target, bytes, replaced, error)) {
    case Renamed::kYes: return {};
    case Renamed::kNotHere: return WriteInPlace(path, target, *replaced, bytes);
    case Renamed::kNo: break;
  }
  return Failed(path, error);
}

// Whether renaming a new file over this one changes nothing but its content: one link (a hard
// link would keep the old bytes), our own file with the group a new one would get (a rename
// would take it over), in a folder we may write.
bool ReplaceableByRename(const std::string& target, const struct stat& file) {
  if (file.st_nlink != 1 || file.st_uid != ::geteuid()) return false;
  const Place place = PlaceOf(target);
  struct stat folder;
  if (::stat(place.folder.c_str(), &folder) != 0) return false;
  const gid_t newGroup = (folder.st_mode & S_ISGID) ? folder.st_gid : ::getegid();
  return file.st_gid == newGroup &&
         ::faccessat(AT_FDCWD, place.folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return Failed(path, ENOENT);
  if (const auto stream = OwnStream(path)) return WriteToStream(path, *stream, bytes);
  const auto target = FollowLinks(path);
  if (!target) return Failed(path, errno);
  // A link is followed only where the system follows it: it refuses links it protects (another
  // user's link in a shared folder such as /tmp), which a file put in place by rename would
  // otherwise write through.
  if (*target != path) {
    const int probe = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (probe < 0 && errno != ENOENT) return Failed(path, errno);
    if (probe >= 0) ::close(probe);
  }
  struct stat status;
  if (::stat(target->c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Failed(path, EISDIR);
    if (!S_ISREG(status.st_mode)) return WriteInPlace(path, *target, status, bytes);
    // A read-only file is refused, as a shell's > refuses it: a rename would not ask.
    if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return Failed(path, errno);
    if (!ReplaceableByRename(*target, status)) return WriteInPlace(path, *target, status, bytes);
    return Replace(path, *target, bytes, &status);
  }
  if (errno != ENOENT) return Failed(path, errno);
  return Replace(path, *target, bytes, nullptr);
}

}  // namespace olt
