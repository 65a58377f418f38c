#include <gtest/gtest.h>

#include "Dotaru/platform/x11/OwnKeyEchoes.h"

namespace dotaru {
namespace {

using Clock = OwnKeyEchoes::Clock;
using namespace std::chrono_literals;

// A key event on the wire: keycode, press or release.
struct Wire {
  std::uint8_t keycode;
  bool press;
};

struct Case {
  const char* name;
  std::vector<Wire> posted;
  std::vector<Wire> received;
  std::vector<bool> own;  // per received event
};

// 38 a, 56 b, 54 c, 22 BackSpace: a post types each as press and release.
const Case cases[] = {
    {"EchoesInOrder", {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {1, 1, 1, 1}},
    {"UserKeyBetweenIsNotOwn", {{38, 1}, {38, 0}}, {{38, 1}, {54, 1}, {38, 0}}, {1, 0, 1}},
    {"MissingPressIsSkippedByItsRelease", {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {{38, 0}, {56, 1}, {56, 0}}, {1, 1, 1}},
    {"MissingKeyIsSkippedByTheNextOne", {{22, 1}, {22, 0}, {38, 1}, {38, 0}, {56, 1}, {56, 0}},
     {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {1, 1, 1, 1}},
    // A skipped echo is gone: the same key from the user afterwards is the user's.
    {"SkippedEchoDoesNotTakeTheUsersKey", {{22, 1}, {22, 0}, {38, 1}, {38, 0}},
     {{38, 1}, {38, 0}, {22, 1}, {22, 0}}, {1, 1, 0, 0}},
    {"UserKeyBeforeAnyEcho", {{38, 1}, {38, 0}}, {{56, 1}, {38, 1}, {38, 0}, {56, 0}}, {0, 1, 1, 0}},
    {"NothingPosted", {}, {{38, 1}, {38, 0}}, {0, 0}},
    // Farther than the window: the user's key, not an echo after many lost ones.
    {"BeyondTheWindowIsNotOwn", {{22, 1}, {22, 0}, {22, 1}, {22, 0}, {22, 1}, {22, 0}, {38, 1}, {38, 0}},
     {{38, 1}, {22, 1}}, {0, 1}},
};

TEST(OwnKeyEchoes, MatchesEachEchoOnceAndSkipsMissingOnes) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnKeyEchoes echoes;
    auto now = Clock::now();
    for (auto [keycode, press] : c.posted) echoes.expect(keycode, press, {}, now);
    ASSERT_EQ(c.received.size(), c.own.size());
    for (std::size_t i = 0; i < c.received.size(); ++i)
      EXPECT_EQ(echoes.match(c.received[i].keycode, c.received[i].press, now).has_value(), c.own[i]) << i;
  }
}

TEST(OwnKeyEchoes, GivesTheCharactersPosted) {
  OwnKeyEchoes echoes;
  echoes.expect(38, true, "ı");
  echoes.expect(38, false);
  EXPECT_EQ(echoes.match(38, true), "ı");
  EXPECT_EQ(echoes.match(38, false), "");
  EXPECT_TRUE(echoes.empty());
}

TEST(OwnKeyEchoes, UnansweredEchoesExpireSoonAfterTheLastPost) {
  OwnKeyEchoes echoes;
  auto posted = Clock::now();
  echoes.expect(38, true, {}, posted);
  echoes.expect(38, false, {}, posted);
  EXPECT_TRUE(echoes.match(38, true, posted + OwnKeyEchoes::lifetime).has_value());
  EXPECT_FALSE(echoes.match(38, false, posted + OwnKeyEchoes::lifetime + 1ms).has_value());
  EXPECT_TRUE(echoes.empty());
}

}  // namespace
}  // namespace dotaru
