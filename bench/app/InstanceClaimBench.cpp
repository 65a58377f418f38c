// What claiming the session costs at start, as the first Dotaru does before anything else:
// connecting to the session bus (Qt makes that connection in Dotaru anyway, when it looks for a
// tray), then exporting the request object and asking for the name org.dotaru.Dotaru. Prints
// both in milliseconds. One claim per process (the connection is made once per process): run it
// on a private bus, many times, with bench/app/instance-claim.sh.
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Dotaru/platform/instance/DBusSingleInstance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QElapsedTimer clock;
  clock.start();
  dotaru::DBusSingleInstance instance;
  const qint64 connected = clock.nsecsElapsed();
  const auto claim = instance.claim({});
  const qint64 claimed = clock.nsecsElapsed();
  if (claim != dotaru::SingleInstance::Claim::first) {
    std::fprintf(stderr, "InstanceClaimBench: the name is taken: %s\n", instance.problem().c_str());
    return 1;
  }
  std::printf("%.3f %.3f\n", connected / 1e6, (claimed - connected) / 1e6);
  return 0;
}
