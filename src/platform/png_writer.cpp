#include "platform/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/palette.h"

namespace olt {

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return "cannot write '" + path + "': " + reason;
}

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

std::string WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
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

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // Outside the handler: png_error does not return.
  if (!grown) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// Encodes the picture in memory, so that a failing disk never leaves half a picture behind.
// The only failure left here is running out of memory.
bool EncodePng(std::span<const uint8_t> rgb, int width, int height, std::vector<uint8_t>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // libpng takes a non-const row pointer but only reads from it.
    png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * width * 3));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string WritePng(const Framebuffer& frame, const std::string& path) {
  std::vector<uint8_t> rgb(frame.pixels.size() * 3);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const Rgb colour = RgbOf(frame.pixels[i]);
    rgb[i * 3 + 0] = colour.red;
    rgb[i * 3 + 1] = colour.green;
    rgb[i * 3 + 2] = colour.blue;
  }
  return WriteRgbPng(rgb, Framebuffer::kWidth, Framebuffer::kHeight, path);
}

std::string WriteRgbPng(std::span<const uint8_t> rgb, int width, int height,
                        const std::string& path) {
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) {
    return CannotWrite(path, "the picture's size does not match its pixels");
  }
  std::vector<uint8_t> bytes;
  if (!EncodePng(rgb, width, height, bytes)) return CannotWrite(path, "out of memory");
  return WriteFile(path, bytes);
}

}  // namespace olt
