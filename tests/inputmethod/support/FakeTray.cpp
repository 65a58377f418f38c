/*
 * Runs the Python helper and keeps in step with it by lines: the constructor returns after "ready"
 * and each change after "ok".
 */
#include "FakeTray.h"

#include <stdexcept>

namespace dotaru::test {

using namespace std::chrono_literals;

FakeTray::FakeTray(bool correcting, const std::string& logFolder)
    : process_({"/usr/bin/python3", DOTARU_FAKE_TRAY, correcting ? "true" : "false"}, logFolder + "/fake-tray.log") {
  // A timeout gives an empty optional, which also differs from "ready".
  if (process_.readLine(10s) != "ready") throw std::runtime_error("the fake tray did not take its name");
}

void FakeTray::setCorrecting(bool correcting) {
  process_.writeLine(correcting ? "true" : "false");
  if (process_.readLine(5s) != "ok") throw std::runtime_error("the fake tray did not answer");
}

}  // namespace dotaru::test
