#include "DotaruCase.h"

#include "DotaruSettings.h"
#include "TurkishProse.h"
#include "TypedText.h"

namespace dotaru::test {

testing::AssertionResult shows(const TextClient& client, const std::string& text) {
  const auto shown = client.settledText(text);
  if (shown == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << TextClient::name(client.kind) << " shows \"" << shown << "\", not \"" << text
                                     << "\"";
}

void DotaruCase::SetUp() {
  rig().chooseDotaru();
  rig().setCorrecting(true);
  // The engine hears the tray on the session bus while the keys come through the input method:
  // the first correction shows that it has heard. A rig whose clients take one typing each
  // showed it when it started.
  if (!rig().typesOncePerClient()) {
    ASSERT_TRUE(rig().awaitCorrection(kind()))
        << "Dotaru's engine does not correct in " << TextClient::name(kind()) << " (" << rig().name() << ")";
  }
}

void DotaruCase::TearDown() { rig().chooseOwnInputMethod(); }

void DotaruCase::typeShowing(const std::vector<Typing>& typings) {
  auto& field = client();
  const int delay = rig().keyDelayMs();
  if (!rig().typesOncePerClient()) {
    for (const auto& typing : typings) {
      rig().type(typing.text, delay, typing.keys);
      EXPECT_TRUE(shows(field, typing.shows)) << "after \"" << typing.text << "\" and " << typing.keys.size()
                                              << " keys";
    }
    return;
  }
  std::vector<std::string> keys;
  for (const auto& typing : typings) {
    ASSERT_TRUE(&typing == &typings.front() || typing.text.empty()) << "text after keys cannot go in at once";
    keys.insert(keys.end(), typing.keys.begin(), typing.keys.end());
  }
  rig().type(typings.front().text, delay, keys);
  EXPECT_TRUE(shows(field, typings.back().shows));
}

void DotaruCase::typeProseExactly(int words, int delayMs) {
  const auto typed = turkishProse(words);
  const auto expected = typedText(typed, DotaruSettings::ignoredWords(), DotaruSettings::spellings());
  ASSERT_NE(expected, typed);
  EXPECT_EQ(rig().typeCountingWrongWords(kind(), typed, delayMs, expected, "Dotaru"), 0);
}

}  // namespace dotaru::test
