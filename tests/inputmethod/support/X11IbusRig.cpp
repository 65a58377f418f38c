#include "X11IbusRig.h"

#include <sstream>

#include "TestDesktop.h"

namespace dotaru::test {

X11IbusRig::X11IbusRig(TestDesktop::Options options)
    : session_(std::make_unique<X11InputMethodSession>(options)) {}

void X11IbusRig::chooseDotaru() { session_->setEngine("dotaru"); }

void X11IbusRig::chooseOwnInputMethod() { session_->setEngine(kOwnEngine); }

pid_t X11IbusRig::engineProcess() const {
  // One of the engines ibus-daemon started.
  std::istringstream children(TestDesktop::run({"pgrep", "-P", std::to_string(session_->daemon())}));
  for (pid_t child; children >> child;)
    if (programOf(child) == "dotaru-ibus-engine") return child;
  return 0;
}

}  // namespace dotaru::test
