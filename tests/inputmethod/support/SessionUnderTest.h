#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputMethodRig.h"
#include "TextClient.h"

namespace dotaru::test {

// A case's parameter: a session under test and one of its text clients.
struct RigClient {
  std::string session;  // "X11Ibus"
  TextClient::Kind kind = TextClient::Kind::gtk3;

  // For the case's name: "X11Ibus_gtk3".
  static std::string name(const testing::TestParamInfo<RigClient>& info);
};
void PrintTo(const RigClient& pair, std::ostream* out);

// The session a test binary's cases run against, registered at namespace scope (before main):
//   const SessionUnderTest underTest("X11Ibus", {Kind::gtk3, Kind::qt6}, [] { return ...; });
// A global test environment starts it before the first case and stops it after the last: once
// for the binary. One a binary, since a session points this process's environment (DISPLAY, the
// session bus…) at itself. The shared cases run in each of the clients it names.
class SessionUnderTest {
 public:
  using Start = std::function<std::unique_ptr<InputMethodRig>()>;

  SessionUnderTest(std::string name, std::vector<TextClient::Kind> clients, Start start);

  // The session, started.
  static InputMethodRig& rig();
  // Its pairs with the clients the shared cases run in...
  static std::vector<RigClient> clients();
  // ...and with the given clients, for cases of its own.
  static std::vector<RigClient> clients(const std::vector<TextClient::Kind>& kinds);
};

}  // namespace dotaru::test
