#include "LauncherEnvironment.h"

#include <cstdlib>

namespace dotaru::test {

bool takeLauncherEnvironment(PipedProcess& launcher, std::chrono::milliseconds limit) {
  while (auto line = launcher.readLine(limit)) {
    if (line->empty()) return true;
    const auto equals = line->find('=');
    if (equals == std::string::npos) unsetenv(line->c_str());
    else setenv(line->substr(0, equals).c_str(), line->substr(equals + 1).c_str(), 1);
  }
  return false;
}

}  // namespace dotaru::test
