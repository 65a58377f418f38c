#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dotaru::test {

// Starts a program of the tests (found on PATH) in this process's environment, its standard
// streams as asked; the ones not asked for are this process's own:
//   pid_t pid = Spawn({"xdotool", "key", "Return"}).noInput().log(folder + "/xdotool.log").start();
// The descriptors given are duplicated into the child; open them close-on-exec (pipe2 with
// O_CLOEXEC), so that no other child holds them.
class Spawn {
 public:
  explicit Spawn(std::vector<std::string> argv);

  Spawn& input(int fd);
  Spawn& noInput();  // /dev/null
  Spawn& output(int fd);
  // Standard output and error appended to the file.
  Spawn& log(const std::string& file);
  // Standard error alone appended to the file.
  Spawn& errorLog(const std::string& file);

  // Gives the child's process; throws std::runtime_error when it cannot start.
  pid_t start() const;

  // Whether the child ends within `limit` (it is collected then).
  static bool exitsWithin(pid_t pid, std::chrono::milliseconds limit);
  // Asks the child to stop (SIGTERM), kills it if it has not within `patience`, and collects it.
  // False when it had to be killed.
  static bool stop(pid_t pid, std::chrono::milliseconds patience);

 private:
  std::vector<std::string> argv_;
  int input_ = -1;
  bool noInput_ = false;
  int output_ = -1;
  std::string log_;
  std::string errorLog_;
};

}  // namespace dotaru::test
