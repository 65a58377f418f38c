#include "Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace dotaru::test {

using namespace std::chrono_literals;

Spawn::Spawn(std::vector<std::string> argv) : argv_(std::move(argv)) {
  if (argv_.empty()) throw std::invalid_argument("no program to start");
}

Spawn& Spawn::input(int fd) {
  input_ = fd;
  return *this;
}

Spawn& Spawn::noInput() {
  noInput_ = true;
  return *this;
}

Spawn& Spawn::output(int fd) {
  output_ = fd;
  return *this;
}

Spawn& Spawn::log(const std::string& file) {
  log_ = file;
  return *this;
}

Spawn& Spawn::errorLog(const std::string& file) {
  errorLog_ = file;
  return *this;
}

pid_t Spawn::start() const {
  constexpr int appended = O_WRONLY | O_CREAT | O_APPEND;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (noInput_) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  else if (input_ >= 0) posix_spawn_file_actions_adddup2(&actions, input_, 0);
  if (!log_.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), appended, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else if (output_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_, 1);
  }
  if (!errorLog_.empty()) posix_spawn_file_actions_addopen(&actions, 2, errorLog_.c_str(), appended, 0644);
  std::vector<char*> args;
  for (const auto& arg : argv_) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + argv_[0]);
  return pid;
}

bool Spawn::exitsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool Spawn::stop(pid_t pid, std::chrono::milliseconds patience) {
  if (kill(pid, SIGTERM) != 0) return true;
  if (exitsWithin(pid, patience)) return true;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return false;
}

}  // namespace dotaru::test
