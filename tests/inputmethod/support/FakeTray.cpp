#include "FakeTray.h"

#include <filesystem>
#include <stdexcept>

namespace dotaru::test {

using namespace std::chrono_literals;

namespace {

constexpr char kInterpreter[] = "/usr/bin/python3";

}  // namespace

FakeTray::FakeTray(bool correcting, const std::string& logFolder)
    : process_({kInterpreter, DOTARU_FAKE_TRAY, correcting ? "true" : "false"}, logFolder + "/fake-tray.log") {
  if (process_.readLine(10s) != "ready") throw std::runtime_error("the fake tray did not take its name");
}

void FakeTray::setCorrecting(bool correcting) {
  process_.writeLine(correcting ? "true" : "false");
  if (process_.readLine(5s) != "ok") throw std::runtime_error("the fake tray did not answer");
}

std::string FakeTray::program() { return std::filesystem::canonical(kInterpreter).string(); }

}  // namespace dotaru::test
