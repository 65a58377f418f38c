#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "DotaruCore/Text.h"
#include "DotaruCore/TextBeforeCaret.h"
#include "frontends/core/InputSession.h"

namespace dotaru {
namespace {

// Keysyms as the framework reports them.
constexpr std::uint32_t backSpace = 0xff08, returnKey = 0xff0d, left = 0xff51, right = 0xff53, home = 0xff50,
                        tab = 0xff09, shift = 0xffe1, deadAcute = 0xfe51;

// What a client does with the steps: its text before the caret, as the user sees it.
struct FakeClient {
  std::string text;
  std::vector<std::string> undone;

  // The input method's deletions count code points, as IBus and Fcitx5 count them.
  void deleteBefore(int count) {
    TextBeforeCaret before(1 << 20);
    before.type(text);
    before.eraseCodePoints(count);
    text = before.text();
  }
  // A key the engine let through does what it does without an input method; Backspace deletes
  // a character.
  void passed(const KeyPress& key) {
    if (key.keysym == backSpace) {
      TextBeforeCaret before(1 << 20);
      before.type(text);
      before.eraseCharacters(1);
      text = before.text();
    }
    else if (key.keysym == returnKey) text += "\n";
    else if (key.keysym != left) text += key.characters;
  }
  void apply(const KeyPress& key, const InputSession::Reply& reply) {
    deleteBefore(reply.steps.deleteCount);
    text += reply.steps.commit;
    if (reply.steps.passKey) passed(key);
    if (reply.undoneWord) undone.push_back(*reply.undoneWord);
  }
};

KeyPress typed(std::string character) { return {0, false, false, false, std::move(character)}; }
KeyPress key(std::uint32_t keysym, std::string characters = {}) { return {keysym, false, false, false, std::move(characters)}; }

// A step of a scenario: a key, or something the client tells the engine.
struct Reset {};
// The client's report of its text around the caret (the caret in characters, or in bytes).
struct Surrounding {
  std::string text;
  int cursor;
};
Surrounding caretAtEnd(std::string text) { return {text, static_cast<int>(text::characters(text).size())}; }
Surrounding caretAtEndInBytes(std::string text) { return {text, static_cast<int>(text.size())}; }
using Step = std::variant<KeyPress, Reset, Surrounding>;

std::vector<Step> typing(std::string_view text) {
  std::vector<Step> steps;
  for (auto& c : text::characters(text)) steps.emplace_back(c == "\r" ? key(returnKey, "\r") : typed(c));
  return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::string text;
  std::vector<std::string> undone = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

FakeClient run(const std::vector<Step>& steps, bool correcting = true, const SettingsSnapshot& settings = {}) {
  InputSession session;
  FakeClient client;
  for (const Step& step : steps) {
    if (auto* k = std::get_if<KeyPress>(&step)) client.apply(*k, session.key(*k, settings, correcting, true));
    else if (std::holds_alternative<Reset>(step)) session.reset();
    else session.surroundingText(std::get<Surrounding>(step).text, std::get<Surrounding>(step).cursor);
  }
  return client;
}

class InputSessionTest : public testing::TestWithParam<Case> {};

TEST_P(InputSessionTest, GivesTheText) {
  const Case& c = GetParam();
  const FakeClient client = run(c.steps);
  EXPECT_EQ(client.text, c.text);
  EXPECT_EQ(client.undone, c.undone);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputSessionTest,
    testing::Values(
        Case{"CorrectsFinishedWords", typing("nasilsin omer "), "nasılsın ömer "},
        Case{"UnfinishedWordStays", typing("nasilsin omer"), "nasılsın omer"},
        Case{"BackspaceUndoes", typing("nasilsin omer ") + std::vector<Step>{key(backSpace)}, "nasılsın omer",
             {"omer"}},
        Case{"BackspaceLaterOnlyDeletes", typing("omer a") + std::vector<Step>{key(backSpace)}, "ömer "},
        Case{"ReturnFinishesAndPasses", typing("omer\r"), "ömer\n"},
        Case{"ShiftKeepsTheWord", std::vector<Step>{key(shift)} + typing("Omer "), "Ömer "},
        // The word is forgotten when the caret may have moved: nothing of it is corrected.
        Case{"ResetForgetsTheWord", typing("om") + std::vector<Step>{Reset{}} + typing("er "), "omer "},
        Case{"ArrowForgetsTheWord", typing("om") + std::vector<Step>{key(left)} + typing("er "), "omer "},
        Case{"DeadKeyLeavesTheWordToTheClient", typing("om") + std::vector<Step>{key(deadAcute), typed("e")} +
                                                     typing("r "),
             "omer "},
        // Text before the caret that the typing explains keeps the word, even reported late, in
        // bytes, or for the caret's paragraph only; text it does not explain resets.
        Case{"ReportFollowingTheTyping", typing("bu om") + std::vector<Step>{caretAtEnd("bu om")} + typing("er "),
             "bu ömer "},
        Case{"ReportOfAnEarlierKey", typing("bu ome") + std::vector<Step>{caretAtEnd("bu o")} + typing("r "),
             "bu ömer "},
        Case{"ReportAfterACorrectionInBytes",
             typing("cok om") + std::vector<Step>{caretAtEndInBytes("çok om")} + typing("er "), "çok ömer "},
        Case{"ReportsBetweenTheDeletionAndTheCommit",
             typing("bu omer") + std::vector<Step>{caretAtEnd("bu omer")} + typing(" ") +
                 std::vector<Step>{caretAtEnd("bu "), caretAtEnd("bu ömer "), key(backSpace)},
             "bu omer", {"omer"}},
        Case{"ReportOfTheNewParagraph",
             typing("cok\rom") + std::vector<Step>{Surrounding{"", 0}, caretAtEnd("om")} + typing("er "),
             "çok\nömer "},
        Case{"ReportOfAWindowAroundTheCaret",
             typing("cok guzel bir om") + std::vector<Step>{caretAtEndInBytes("güzel bir om")} + typing("er "),
             "çok güzel bir ömer "},
        Case{"ReportWithTextAfterTheCaret", typing("bu om") + std::vector<Step>{Surrounding{"bu om sonra", 5}} +
                                                typing("er "),
             "bu ömer "},
        Case{"CaretMovedElsewhere",
             typing("bu om") + std::vector<Step>{caretAtEnd("bu om"), caretAtEnd("bambaşka bir yer")} + typing("er "),
             "bu omer "},
        // (the client's own text is not changed here: only whether the word is still corrected)
        Case{"TextChangedBehindTheWord",
             typing("bu om") + std::vector<Step>{caretAtEnd("bu om"), caretAtEnd("bu am")} + typing("er "),
             "bu omer "}));

// Not correcting: each key passes, or its own character is committed in its place (that keeps
// fast typing in order in clients that reorder passed keys); nothing is deleted.
TEST(InputSessionSwitchTest, TypesEveryKeyAsItIsWhileNotCorrecting) {
  InputSession session;
  for (const KeyPress& k : {typed("o"), typed("m"), typed(" "), key(returnKey, "\r"), key(backSpace)}) {
    const auto reply = session.key(k, {}, false, true);
    EXPECT_EQ(reply.steps.deleteCount, 0) << k.characters;
    EXPECT_EQ(reply.undoneWord, std::nullopt) << k.characters;
    EXPECT_TRUE(reply.steps.passKey ? reply.steps.commit.empty() : reply.steps.commit == k.characters) << k.characters;
  }
  auto passes = [&](const KeyPress& k, bool surroundingText) {
    const auto steps = session.key(k, {}, false, surroundingText).steps;
    return steps.passKey && steps.commit.empty() && steps.deleteCount == 0;
  };
  EXPECT_TRUE(passes(key(backSpace), true));
  EXPECT_TRUE(passes(key(returnKey, "\r"), true));
  // A client without surrounding text gets every key; so does a composition.
  EXPECT_TRUE(passes(typed("o"), false));
  EXPECT_TRUE(passes(key(deadAcute), true));
  EXPECT_TRUE(passes(typed("e"), true));
  // Nothing typed meanwhile counts once correction acts again.
  const FakeClient client = run(typing("om") + typing("er "), false);
  EXPECT_EQ(client.text, "omer ");
}

TEST(InputSessionSettingsTest, AppliesSpellingsAndIgnoredWords) {
  SettingsSnapshot settings;
  settings.spellings = std::make_shared<const SpellingMap>(SpellingMap{{"tmm", "tamam"}});
  settings.ignoredWords = std::make_shared<const WordSet>(WordSet{"omer"});
  EXPECT_EQ(run(typing("tmm omer nasilsin "), true, settings).text, "tamam omer nasılsın ");
}

TEST(InputSessionDeletionTest, DeletesByBackspacesWithoutSurroundingText) {
  InputSession session;
  for (const KeyPress& k : {typed("o"), typed("m"), typed("e"), typed("r")}) session.key(k, {}, true, false);
  const auto reply = session.key(typed(" "), {}, true, false);
  EXPECT_EQ(reply.steps, (InputMethodSteps{4, InputMethodSteps::Deletion::backspaceKeys, "ömer ", false}));
}

// A client that applies a key let through at once but the input method's deletions, commits and
// forwarded keys only after its next key (GTK 3 over Fcitx5's D-Bus frontend with keys coming
// fast), and reports its text before each key.
struct LaggingClient {
  FakeClient shown;
  std::vector<std::function<void()>> late;  // sent for the key before, applied after this one

  void type(InputSession& session, const KeyPress& key, bool correcting) {
    session.surroundingText(shown.text, static_cast<int>(text::characters(shown.text).size()));
    const auto reply = session.key(key, {}, correcting, true, true);
    auto earlier = std::exchange(late, {});
    if (reply.steps.passKey) shown.passed(key);
    for (auto& apply : earlier) apply();
    late.push_back([this, reply, key] {
      shown.deleteBefore(reply.steps.deleteCount);
      shown.text += reply.steps.commit;
      if (reply.forwardKey) shown.passed(key);
    });
  }
  void settle() {
    for (auto& apply : std::exchange(late, {})) apply();
  }
};

// Each "|" a pause in the typing: the client catches up.
std::string typeIntoLaggingClient(std::string_view keys, bool correcting) {
  InputSession session;
  LaggingClient client;
  for (const auto& character : text::characters(keys)) {
    if (character == "|") client.settle();
    else if (character == "\b") client.type(session, key(backSpace), correcting);
    else client.type(session, character == "\r" ? key(returnKey, "\r") : typed(character), correcting);
  }
  client.settle();
  return client.shown.text;
}

// Keys that would overtake what the client has not applied yet are forwarded behind it: a word
// finished by Return, the key right after a correction, Return after a character typed as is.
// A word finished while a forwarded key is not shown yet is left as typed (see below).
TEST(InputSessionOrderTest, KeysLetThroughLandAfterTheTextSentBeforeThem) {
  const struct {
    std::string_view typed;
    bool correcting;
    std::string text;
  } cases[] = {
      {"nasilsin\r|omer ", true, "nasılsın\nömer "},
      {"nasilsin.\r|Tesekkurler ", true, "nasılsın.\nTeşekkürler "},
      {"nasilsin omer \b ", true, "nasılsın omer "},
      {"nasilsin\romer ", true, "nasılsın\nömer "},
      {"nasilsin omer\rcok ", false, "nasilsin omer\ncok "},
  };
  for (const auto& c : cases) EXPECT_EQ(typeIntoLaggingClient(c.typed, c.correcting), c.text) << c.typed;
}

// A character after a forwarded key the client has not shown is forwarded too (a commit would
// overtake that key), and a correction then is given up rather than deleting the wrong text.
TEST(InputSessionOrderTest, FollowsAForwardedKeyUntilTheClientShowsIt) {
  InputSession session;
  for (const auto& k : typing("cok")) session.key(std::get<KeyPress>(k), {}, true, true, true);
  session.surroundingText("cok", 3);
  const auto finishedByReturn = session.key(key(returnKey, "\r"), {}, true, true, true);
  EXPECT_TRUE(finishedByReturn.forwardKey);
  EXPECT_EQ(finishedByReturn.steps, (InputMethodSteps{3, InputMethodSteps::Deletion::surroundingText, "çok", false}));
  session.surroundingText("çok", 3);  // the forwarded Return not shown yet
  EXPECT_TRUE(session.key(typed("o"), {}, true, true, true).forwardKey);
  const auto finished = session.key(typed(" "), {}, true, true, true);
  EXPECT_TRUE(finished.forwardKey);
  EXPECT_EQ(finished.steps.deleteCount, 0);
  EXPECT_TRUE(finished.steps.commit.empty());
  // Shown: keys are committed and corrected again.
  session.surroundingText("çok\no ", 6);
  for (const auto& k : typing("cok")) EXPECT_FALSE(session.key(std::get<KeyPress>(k), {}, true, true, true).forwardKey);
  session.surroundingText("çok\no cok", 9);
  const auto corrected = session.key(typed(" "), {}, true, true, true);
  EXPECT_FALSE(corrected.forwardKey);
  EXPECT_EQ(corrected.steps.commit, "çok ");
}

// A shortcut right after a correction the client has not shown passes with its modifiers: a
// forwarded key reaches Wayland clients without them, and Ctrl+A would type an A.
TEST(InputSessionOrderTest, LetsAShortcutThroughWhileTheCorrectionIsNotShown) {
  InputSession session;
  for (const auto& k : typing("cok ")) session.key(std::get<KeyPress>(k), {}, true, true, true);
  const auto selectAll = session.key({'a', false, true, false, "a"}, {}, true, true, true);
  EXPECT_FALSE(selectAll.forwardKey);
  EXPECT_TRUE(selectAll.steps.passKey);
}

// Clients that keep the order (IBus's) get keys let through as before.
TEST(InputSessionOrderTest, LetsKeysThroughForClientsThatKeepTheOrder) {
  InputSession session;
  for (const auto& k : typing("omer")) session.key(std::get<KeyPress>(k), {}, true, true);
  const auto reply = session.key(key(returnKey, "\r"), {}, true, true);
  EXPECT_FALSE(reply.forwardKey);
  EXPECT_TRUE(reply.steps.passKey);
}


// A field with text on both sides of the caret, as a client shows it, and how that client behaves:
// when it applies what the input method sends and how it reports its text.
struct ClientField {
  enum class Timing {
    onTime,  // applies every step at once and reports before each key
    // Applies a key let through at once, but deletions, commits and forwarded keys only after its
    // next key, and reports before each key (GTK 3 over Fcitx5's D-Bus frontend typed fast)
    lagging,
    lateReports,  // applies every step at once, but each report shows its text before the key before
  };
  enum class Report { characters, bytes, paragraph, none };

  Timing timing = Timing::onTime;
  Report report = Report::characters;
  std::string before, after;
  std::string shownBefore, shownAfter;  // lateReports: what the next report shows
  std::vector<std::function<void()>> late;

  void erase(int codePoints) {
    TextBeforeCaret text(1 << 20);
    text.type(before);
    text.eraseCodePoints(codePoints);
    before = text.text();
  }
  void eraseCharacter() {
    TextBeforeCaret text(1 << 20);
    text.type(before);
    text.eraseCharacters(1);
    before = text.text();
  }
  void passed(const KeyPress& key) {
    if (key.keysym == backSpace) eraseCharacter();
    else if (key.keysym == returnKey) before += "\n";
    else if (key.keysym == home) {
      const auto lineStart = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
      after = before.substr(lineStart) + after;
      before.resize(lineStart);
    } else if (key.keysym == right) {
      if (after.empty()) return;
      const auto first = text::characters(after).front();
      before += first;
      after.erase(0, first.size());
    } else if (key.keysym == tab) before += "\t";
    else before += key.characters;
  }
  void tellSession(InputSession& session) const {
    if (report == Report::none) return;
    std::string shown = before + after;
    int cursor = TextBeforeCaret::codePointsIn(before);
    if (report == Report::bytes) cursor = static_cast<int>(before.size());
    if (report == Report::paragraph) {
      const auto lineStart = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
      shown = before.substr(lineStart) + after.substr(0, after.find('\n'));
      cursor = TextBeforeCaret::codePointsIn(before.substr(lineStart));
    }
    session.surroundingText(shown, cursor);
  }
  void type(InputSession& session, const KeyPress& key, bool correcting, const SettingsSnapshot& settings) {
    if (timing == Timing::lateReports) {
      std::swap(before, shownBefore);
      std::swap(after, shownAfter);
      tellSession(session);
      std::swap(before, shownBefore);
      std::swap(after, shownAfter);
      shownBefore = before;
      shownAfter = after;
    } else {
      tellSession(session);
    }
    const bool overtaking = timing == Timing::lagging;
    const auto reply = session.key(key, settings, correcting, true, overtaking);
    auto send = [this, reply, key] {
      erase(reply.steps.deleteCount);
      before += reply.steps.commit;
      if (reply.forwardKey) passed(key);
    };
    if (!overtaking) {
      send();
      if (reply.steps.passKey) passed(key);
      return;
    }
    auto earlier = std::exchange(late, {});
    if (reply.steps.passKey) passed(key);
    for (auto& apply : earlier) apply();
    late.push_back(send);
  }
  void settle() {
    for (auto& apply : std::exchange(late, {})) apply();
  }
};

// What else happens between keys.
struct AppTypes {
  std::string text;  // the application's own edit, before the caret
};
struct Settle {};  // a pause: the client catches up
struct Tell {};    // the client reports its text now, in characters
using FieldStep = std::variant<KeyPress, AppTypes, Settle, Tell, Surrounding>;

std::vector<FieldStep> keys(std::string_view text) {
  std::vector<FieldStep> steps;
  for (auto& c : text::characters(text)) steps.emplace_back(c == "\r" ? key(returnKey, "\r") : typed(c));
  return steps;
}

std::vector<FieldStep> operator+(std::vector<FieldStep> a, const std::vector<FieldStep>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct FieldCase {
  const char* name;
  ClientField client;
  std::vector<FieldStep> steps;
  std::string text;  // the field's whole text at the end
  bool correcting = true;
  SettingsSnapshot settings = {};
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class InputSessionFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(InputSessionFieldTest, GivesTheText) {
  const FieldCase& c = GetParam();
  ClientField client = c.client;
  InputSession session;
  for (const auto& step : c.steps) {
    if (auto* k = std::get_if<KeyPress>(&step)) client.type(session, *k, c.correcting, c.settings);
    else if (auto* edit = std::get_if<AppTypes>(&step)) client.before += edit->text;
    else if (std::holds_alternative<Settle>(step)) client.settle();
    else if (std::holds_alternative<Tell>(step)) {
      ClientField now = client;
      now.report = ClientField::Report::characters;
      now.tellSession(session);
    }
    else session.surroundingText(std::get<Surrounding>(step).text, std::get<Surrounding>(step).cursor);
  }
  client.settle();
  EXPECT_EQ(client.before + client.after, c.text);
}

ClientField field(std::string before, std::string after = {}, ClientField::Timing timing = ClientField::Timing::onTime,
                  ClientField::Report report = ClientField::Report::characters) {
  ClientField client;
  client.before = std::move(before);
  client.after = std::move(after);
  client.timing = timing;
  client.report = report;
  client.shownBefore = client.before;
  client.shownAfter = client.after;
  return client;
}

SettingsSnapshot spelling(std::string typed, std::string spelled) {
  SettingsSnapshot settings;
  settings.spellings = std::make_shared<const SpellingMap>(SpellingMap{{std::move(typed), std::move(spelled)}});
  return settings;
}

constexpr auto lagging = ClientField::Timing::lagging;
constexpr auto onTime = ClientField::Timing::onTime;
constexpr auto lateReports = ClientField::Timing::lateReports;

INSTANTIATE_TEST_SUITE_P(
    Clients, InputSessionFieldTest,
    testing::Values(
        // The caret's unit, characters or bytes, is the client's: a report read in the other unit
        // must not pass for an earlier state nor explain an application's edit.
        FieldCase{"CharacterCaretNotReadAsBytes", field("önceki satır ", "", lagging), keys("ı\r"),
                  "önceki satır ı\n"},
        FieldCase{"EditAfterTurkishTextSeenInCharacters", field("ö"), keys("iiii") + std::vector<FieldStep>{AppTypes{"X"}} + keys("."),
                  "öiiiiX."},
        FieldCase{"BytesCaretFollowed", field("çok ", "", onTime, ClientField::Report::bytes), keys("guzel "),
                  "çok güzel "},
        // Deletions leave the core in code points.
        FieldCase{"UndoOfASpellingWithAnEmojiModifier", field(""), keys("ok ") + std::vector<FieldStep>{key(backSpace)},
                  "ok", true, spelling("ok", "tamam 👍🏽")},
        FieldCase{"SpellingWithAnEmojiModifier", field(""), keys("ok "), "tamam 👍🏽 ", true,
                  spelling("ok", "tamam 👍🏽")},
        // Not correcting, every character committed and shown late: a doubled one is not shown
        // before its second copy is.
        FieldCase{"DoubledCharacterNotCorrecting", field("", "", lagging), keys("tamam..\r"), "tamam..\n", false},
        // A forwarded arrow key is shown only once the text shows the caret moved.
        FieldCase{"ForwardedArrowThenBackspace", field("x", "y", lagging),
                  keys("a") + std::vector<FieldStep>{key(right), key(backSpace)}, "xa"},
        // Keys that move the caret or type what the engine does not follow leave nothing known of
        // the text before the caret: the next report tells it.
        FieldCase{"HomeThenAWord", field("", "", lateReports), keys("bu ") + std::vector<FieldStep>{key(home)} + keys("calisiyor "),
                  "çalışıyor bu "},
        FieldCase{"TabThenAWord", field("", "", lateReports), keys("bu") + std::vector<FieldStep>{key(tab, "\t")} + keys("calisiyor "),
                  "bu\tçalışıyor "},
        FieldCase{"EditAfterHomeSeen", field("", "", onTime, ClientField::Report::none),
                  keys("a") + std::vector<FieldStep>{key(home), Tell{}} + keys("cok") +
                      std::vector<FieldStep>{Tell{}, AppTypes{"X"}, Tell{}} + keys(" "),
                  "cokX a"},
        // A line start or an empty paragraph is no proof that the newest line break is shown.
        FieldCase{"EmptyParagraphsOfTwoLines", field("", "", lagging, ClientField::Report::paragraph),
                  keys("d\ri\r") + std::vector<FieldStep>{key(backSpace)}, "d\ni"},
        // A report the session cannot explain forgets the word, not what the client has not shown.
        FieldCase{"UnexplainedReportKeepsTheWait", field("", "", lagging),
                  keys("ab") + std::vector<FieldStep>{Settle{}} + keys("c") + std::vector<FieldStep>{Surrounding{"zzz", 3}} +
                      keys("\r"),
                  "abc\n"},
        FieldCase{"LaggingClientCorrects", field("", "", lagging), keys("nasilsin omer\r") + std::vector<FieldStep>{Settle{}} + keys("cok "),
                  "nasılsın ömer\nçok "},
        FieldCase{"OnTimeClientCorrects", field("önceki satır "), keys("nasilsin omer\rcok "),
                  "önceki satır nasılsın ömer\nçok "}));

}  // namespace
}  // namespace dotaru
