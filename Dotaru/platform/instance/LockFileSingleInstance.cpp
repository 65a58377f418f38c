#include "Dotaru/platform/instance/LockFileSingleInstance.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>

namespace dotaru {

LockFileSingleInstance::LockFileSingleInstance(std::string path) : path_(std::move(path)) {}

LockFileSingleInstance::~LockFileSingleInstance() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with it
}

std::string LockFileSingleInstance::defaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString() + "/dotaru.lock";
}

SingleInstance::Claim LockFileSingleInstance::claim(const InstanceRequest&) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    // Nowhere to lock: starting anyway beats not starting at all; the warning says what is unsafe.
    problem_ = "cannot open " + path_ + " (" + std::strerror(errno) + "): a second Dotaru would not be noticed";
    return Claim::first;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    char pid[32] = {};
    const ssize_t n = ::pread(fd_, pid, sizeof pid - 1, 0);
    std::string owner(pid, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    problem_ = "Dotaru is already running" + (owner.empty() ? std::string() : " (process " + owner + ")") +
               "; without a session bus this launch cannot reach it";
    ::close(fd_);
    fd_ = -1;
    return Claim::refused;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    // The lock holds all the same; only the message of a later launch lacks the process id.
  }
  return Claim::first;
}

}  // namespace dotaru
