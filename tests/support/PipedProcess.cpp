#include "PipedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "Spawn.h"

namespace dotaru::test {

PipedProcess::PipedProcess(const std::vector<std::string>& argv, const std::string& log, std::chrono::seconds patience)
    : patience_(patience) {
  // Close-on-exec: only the helper holds its ends, so that its input ends with this object.
  int input[2], output[2];
  if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    throw std::runtime_error("no pipe");
  }
  Spawn spawn(argv);
  spawn.input(input[0]).output(output[1]);
  if (!log.empty()) spawn.errorLog(log);
  try {
    pid_ = spawn.start();
  } catch (...) {
    for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
    throw;
  }
  close(input[0]);
  close(output[1]);
  input_ = input[1];
  output_ = output[0];
}

PipedProcess::~PipedProcess() {
  close(input_);
  if (!Spawn::exitsWithin(pid_, patience_)) {
    std::fprintf(stderr, "piped process %d did not stop, killing it\n", pid_);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  close(output_);
}

void PipedProcess::writeLine(const std::string& line) {
  const std::string text = line + "\n";
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(input_, text.data() + done, text.size() - done);
    if (n <= 0) throw std::runtime_error("the helper's input is closed");
    done += n;
  }
}

std::optional<std::string> PipedProcess::readLine(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (auto newline = buffered_.find('\n'); newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(output_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffered_.append(chunk, n);
  }
}

}  // namespace dotaru::test
