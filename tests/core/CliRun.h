#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dotaru::test {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs the command-line program DOTARU_CLI through the shell with the given standard input; its
// standard output goes to `output` when one is named (then out is empty).
inline CliRun runCli(const std::string& arguments, const std::string& input, const std::string& output = "") {
  // Tests run in parallel processes: name the files after the test.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string base = (std::filesystem::temp_directory_path() / "dotaru-cli-").string() +
                           test->test_suite_name() + "-" + test->name();
  const std::filesystem::path in = base + ".in", out = base + ".out", err = base + ".err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = std::string(DOTARU_CLI) + " " + arguments + " <" + in.string() + " >" +
                              (output.empty() ? out.string() : output) + " 2>" + err.string();
  const int status = std::system(command.c_str());
  const auto slurp = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  CliRun result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  for (const auto& p : {in, out, err}) std::filesystem::remove(p);
  return result;
}

}  // namespace dotaru::test
