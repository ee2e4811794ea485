/*
 * Runs a check under a user whom file permissions bind, and returns its report as a string. As
 * root on a POSIX system it hands the paths over, forks, drops privileges in the child and carries
 * the report back through a pipe; otherwise the check runs in the calling process.
 */
#include "support/unprivileged.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace olt {

#ifdef _WIN32

std::string WithPermissionsHeld(const std::vector<std::filesystem::path>&,
                                const std::function<std::string()>& check) {
  return check();
}

#else

std::string WithPermissionsHeld(const std::vector<std::filesystem::path>& handedOver,
                                const std::function<std::string()>& check) {
  if (::geteuid() != 0) return check();
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  for (const auto& path : handedOver) {
    // lchown changes a symbolic link itself, not its target. The new ownership is not undone
    // afterwards.
    if (::lchown(path.c_str(), uid, gid) != 0)
      return "cannot hand " + path.string() + " to nobody: " + std::strerror(errno);
  }
  int report[2];
  if (::pipe(report) != 0) return std::string("no pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) return std::string("no child: ") + std::strerror(errno);
  if (child == 0) {
    ::close(report[0]);
    std::string result;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Root's setuid also replaces the real and saved ids, so the child cannot go back.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 ||
        ::geteuid() == 0) {
      result = std::string("cannot become nobody: ") + std::strerror(errno);
    } else {
      // A folder above that nobody may not enter would stop the check for another reason.
      for (const auto& path : handedOver) {
        if (std::filesystem::is_directory(path) && ::access(path.c_str(), X_OK) != 0)
          result = "nobody cannot enter " + path.string() + ": " + std::strerror(errno);
      }
      if (result.empty()) result = check();
    }
    // Bytes, then the end of the pipe: an empty report is a check that held.
    size_t sent = 0;
    while (sent < result.size()) {
      // A write may take only part of the report, so the loop continues from what was sent.
      const ssize_t n = ::write(report[1], result.data() + sent, result.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ::_exit(sent == result.size() ? 0 : 1);
  }
  ::close(report[1]);
  std::string result;
  char buffer[512];
  ssize_t n;
  // Read to the end before waiting: a report larger than the pipe holds would block the child
  // while the parent waited for it.
  while ((n = ::read(report[0], buffer, sizeof buffer)) > 0)
    result.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child that died without reporting must not pass as a check that held. The number is the raw
  // wait status: on Linux, exit code 1 shows as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    result += " (the unprivileged child ended with status " + std::to_string(status) + ")";
  return result;
}

#endif

}  // namespace olt
