#include "SessionUnderTest.h"

#include <stdexcept>

namespace dotaru::test {
namespace {

struct Registered {
  std::string name;
  std::vector<TextClient::Kind> clients;
  SessionUnderTest::Start start;
  std::unique_ptr<InputMethodRig> rig;
};

Registered& registered() {
  static Registered session;
  return session;
}

class SessionEnvironment : public testing::Environment {
 public:
  void SetUp() override { registered().rig = registered().start(); }
  void TearDown() override { registered().rig.reset(); }
};

}  // namespace

std::string RigClient::name(const testing::TestParamInfo<RigClient>& info) {
  return info.param.session + "_" + TextClient::id(info.param.kind);
}

void PrintTo(const RigClient& pair, std::ostream* out) { *out << pair.session << ", " << TextClient::name(pair.kind); }

SessionUnderTest::SessionUnderTest(std::string name, std::vector<TextClient::Kind> clients, Start start) {
  if (registered().start) throw std::logic_error("a second session under test: " + name);
  registered() = {std::move(name), std::move(clients), std::move(start), nullptr};
  testing::AddGlobalTestEnvironment(new SessionEnvironment);
}

InputMethodRig& SessionUnderTest::rig() {
  if (!registered().rig) throw std::logic_error("the session under test has not started");
  return *registered().rig;
}

std::vector<RigClient> SessionUnderTest::clients() { return clients(registered().clients); }

std::vector<RigClient> SessionUnderTest::clients(const std::vector<TextClient::Kind>& kinds) {
  std::vector<RigClient> pairs;
  for (const auto kind : kinds) pairs.push_back({registered().name, kind});
  return pairs;
}

}  // namespace dotaru::test
