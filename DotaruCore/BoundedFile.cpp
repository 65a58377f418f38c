#include "DotaruCore/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dotaru::BoundedFile {
namespace {

std::string notRegular(mode_t mode) {
  const char* kind = S_ISFIFO(mode)  ? "a FIFO"
                     : S_ISCHR(mode) ? "a character device"
                     : S_ISBLK(mode) ? "a block device"
                     : S_ISDIR(mode) ? "a folder"
                     : S_ISSOCK(mode) ? "a socket"
                                      : nullptr;
  return kind ? std::string("it is ") + kind + ", not a regular file" : "it is not a regular file";
}

std::string failure(const std::filesystem::path& file, const std::string& why) {
  return "cannot read " + file.string() + ": " + why;
}

}  // namespace

Read read(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  bytes.clear();
  // Non-blocking, so that a FIFO opens at once; for a regular file the flag changes nothing.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return Read::absent;
    error = failure(file, std::strerror(errno));
    return Read::failed;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = failure(file, std::strerror(errno));
    return Read::failed;
  }
  if (!S_ISREG(info.st_mode)) {
    error = failure(file, notRegular(info.st_mode));
    return Read::failed;
  }
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB, far more than settings take";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    error = failure(file, tooLarge);
    return Read::failed;
  }
  // The size may change while it is read: read to the end, but never past the limit.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = failure(file, std::strerror(errno));
      bytes.clear();
      return Read::failed;
    }
    if (n == 0) return Read::whole;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = failure(file, tooLarge);
      bytes.clear();
      return Read::failed;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace dotaru::BoundedFile
