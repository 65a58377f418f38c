#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dotaru::test {

// A helper program the tests talk to in lines: its standard input and output are pipes, its
// standard error goes to a log (or, without one, where this process's goes). Ending its input
// asks it to stop; the destructor does that and waits for it (then kills it, after `patience`).
class PipedProcess {
 public:
  PipedProcess(const std::vector<std::string>& argv, const std::string& log,
               std::chrono::seconds patience = std::chrono::seconds(5));
  ~PipedProcess();
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

  pid_t pid() const { return pid_; }
  void writeLine(const std::string& line);
  // The next line, without its newline; nothing when the output ended or `limit` passed.
  std::optional<std::string> readLine(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  int output_ = -1;
  std::string buffered_;
  std::chrono::seconds patience_;
};

}  // namespace dotaru::test
