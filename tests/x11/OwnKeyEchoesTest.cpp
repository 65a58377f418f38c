#include <gtest/gtest.h>

#include "Dotaru/platform/x11/OwnKeyEchoes.h"

namespace dotaru {
namespace {

using Clock = OwnKeyEchoes::Clock;
using namespace std::chrono_literals;

// A key event on the wire: keycode, press or release. Posted presses of 50 (Shift) are modifier
// presses; every other posted press types.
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

// 38 a, 56 b, 54 c, 22 BackSpace, 50 Shift: a post types each as press and release.
const Case cases[] = {
    {"EchoesInOrder", {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {1, 1, 1, 1}},
    {"UserKeyBetweenIsNotOwn", {{38, 1}, {38, 0}}, {{38, 1}, {54, 1}, {38, 0}}, {1, 0, 1}},
    {"UserKeyBeforeAnyEcho", {{38, 1}, {38, 0}}, {{56, 1}, {38, 1}, {38, 0}, {56, 0}}, {0, 1, 1, 0}},
    // A user's key that is a later posted key does not take its place: the posted one comes back.
    {"UserKeyEqualToALaterOneIsNotOwn", {{22, 1}, {22, 0}, {38, 1}, {38, 0}},
     {{38, 1}, {22, 1}, {22, 0}, {38, 1}, {38, 0}}, {0, 1, 1, 1, 1}},
    // The same key as the next posted one: either may count as ours, once each.
    {"UserKeyEqualToTheNextOneCountsOnce", {{38, 1}, {38, 0}}, {{38, 1}, {38, 1}, {38, 0}, {38, 0}}, {1, 0, 1, 0}},
    // Another program let go of the key first: our release never comes, and is skipped.
    {"MissingReleaseIsSkipped", {{38, 1}, {38, 0}, {56, 1}, {56, 0}}, {{38, 1}, {56, 1}, {56, 0}}, {1, 1, 1}},
    {"MissingModifierPressIsSkipped", {{50, 1}, {38, 1}, {38, 0}, {50, 0}}, {{38, 1}, {38, 0}, {50, 0}},
     {1, 1, 1}},
    {"NothingPosted", {}, {{38, 1}, {38, 0}}, {0, 0}},
    // Farther than the window: the user's key, not an echo after many lost ones.
    {"ReleaseBeyondTheWindowIsNotOwn",
     {{50, 1}, {50, 0}, {50, 1}, {50, 0}, {50, 1}, {50, 0}, {38, 0}},
     {{38, 0}, {50, 1}}, {0, 1}},
};

TEST(OwnKeyEchoes, MatchesEachEchoOnceAndSkipsMissingOnes) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnKeyEchoes echoes;
    auto now = Clock::now();
    for (auto [keycode, press] : c.posted) {
      auto kind = press && keycode != 50 ? OwnKeyEchoes::Kind::typing : OwnKeyEchoes::Kind::other;
      echoes.expect(keycode, press, {}, kind, now);
    }
    ASSERT_EQ(c.received.size(), c.own.size());
    for (std::size_t i = 0; i < c.received.size(); ++i)
      EXPECT_EQ(echoes.match(c.received[i].keycode, c.received[i].press, now).has_value(), c.own[i]) << i;
  }
}

TEST(OwnKeyEchoes, GivesTheCharactersPosted) {
  OwnKeyEchoes echoes;
  echoes.expect(38, true, "ı", OwnKeyEchoes::Kind::typing);
  echoes.expect(38, false);
  EXPECT_EQ(echoes.match(38, true), "ı");
  EXPECT_EQ(echoes.match(38, false), "");
  EXPECT_TRUE(echoes.empty());
}

TEST(OwnKeyEchoes, UnansweredEchoesExpireSoonAfterTheLastPost) {
  OwnKeyEchoes echoes;
  auto posted = Clock::now();
  echoes.expect(38, true, {}, OwnKeyEchoes::Kind::typing, posted);
  echoes.expect(38, false, {}, OwnKeyEchoes::Kind::other, posted);
  EXPECT_TRUE(echoes.match(38, true, posted + OwnKeyEchoes::lifetime).has_value());
  EXPECT_FALSE(echoes.match(38, false, posted + OwnKeyEchoes::lifetime + 1ms).has_value());
  EXPECT_TRUE(echoes.empty());
}

}  // namespace
}  // namespace dotaru
