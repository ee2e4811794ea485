#include "app/same_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <optional>

#include "platform/files/quoted_name.h"
#include "platform/wide_text.h"

namespace olt {

namespace {

struct NamedFile {
  const char* option;
  const std::optional<std::string>& path;
};

#ifdef _WIN32

// What a name opens: nothing yet, a device (NUL, COM1), or a file on a disk with the volume and
// index that every name of that file shares.
struct Opened {
  bool exists = false;
  bool onDisk = false;
  BY_HANDLE_FILE_INFORMATION info{};
};

Opened Open(const std::wstring& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  Opened opened;
  if (file == INVALID_HANDLE_VALUE) return opened;
  opened.exists = true;
  opened.onDisk =
      GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &opened.info);
  CloseHandle(file);
  return opened;
}

// The full path the system makes of a name: "." and ".." taken out, the current folder put in,
// and the dots and spaces that end a name dropped, as the system drops them when it opens it.
std::wstring FullPath(const std::wstring& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  full.resize(written < length ? written : 0);
  while (!full.empty() && (full.back() == L'.' || full.back() == L' ')) full.pop_back();
  return full;
}

// Names on Windows are the same whatever the case of their letters.
bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool Same(const std::string& a, const std::string& b) {
  const std::wstring first = Wide(a);
  const std::wstring second = Wide(b);
  const Opened firstFile = Open(first);
  const Opened secondFile = Open(second);
  if (firstFile.exists && secondFile.exists) {
    // A device may be named twice; a folder is refused as neither file.
    return firstFile.onDisk && secondFile.onDisk &&
           firstFile.info.dwVolumeSerialNumber == secondFile.info.dwVolumeSerialNumber &&
           firstFile.info.nFileIndexHigh == secondFile.info.nFileIndexHigh &&
           firstFile.info.nFileIndexLow == secondFile.info.nFileIndexLow &&
           !(firstFile.info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  if (firstFile.exists || secondFile.exists) return false;
  return SameName(FullPath(first), FullPath(second));
}

#else

// Where a file is or would be made: an existing file by its device and inode; a file yet to be
// made by its folder's device and inode and its name there, once links in its last part are
// followed (a dangling link makes the file it names). Two spellings of one place, a folder
// reached through "..", a link or a bind mount, give one identity.
struct Identity {
  bool exists = false;
  bool regular = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // the name in the folder, for a file yet to be made
};

std::optional<Identity> IdentityOf(std::string path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) == 0) {
    return Identity{true, S_ISREG(file.st_mode), file.st_dev, file.st_ino, {}};
  }
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path = target.starts_with('/') || slash == std::string::npos
               ? target
               : path.substr(0, slash + 1) + target;
  }
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat place {};
  if (::stat(folder.c_str(), &place) != 0) return std::nullopt;
  return Identity{false, false, place.st_dev, place.st_ino, path.substr(slash + 1)};
}

bool Same(const std::string& a, const std::string& b) {
  const std::optional<Identity> first = IdentityOf(a);
  const std::optional<Identity> second = IdentityOf(b);
  // A name in a folder that is not there cannot be made: the run fails on it whatever.
  if (!first || !second) return a == b;
  if (first->exists != second->exists || first->device != second->device ||
      first->inode != second->inode) {
    return false;
  }
  // A device (/dev/null) may be written twice.
  return first->exists ? first->regular : first->name == second->name;
}

#endif

}  // namespace

std::string SameFiles(const Options& options) {
  const std::array<NamedFile, 3> files = {NamedFile{"--keys-file", options.keysFile},
                                          NamedFile{"--screenshot", options.screenshot},
                                          NamedFile{"--text", options.textFile}};
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (!files[i].path || !files[j].path || !Same(*files[i].path, *files[j].path)) continue;
      return std::string(files[i].option) + " " + QuotedName(*files[i].path) + " and " +
             files[j].option + " " + QuotedName(*files[j].path) +
             " are the same file: one would destroy the other";
    }
  }
  return {};
}

}  // namespace olt
