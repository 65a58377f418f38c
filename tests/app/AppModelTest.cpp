/*
 * Checks the state that AppModel holds for the rest of the application: which setters signal, how
 * undone words are kept and forgotten, and when correction is active in front. The fixture builds
 * a model on settings in an in-memory store, so each test starts from defaults. Signals are
 * counted by connecting for the length of one action.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Dotaru/app/AppModel.h"
#include "DotaruCore/MemoryStore.h"

namespace dotaru {
namespace {

class AppModelTest : public testing::Test {
 protected:
  // Counts the signals of one field while action runs.
  template <typename Signal>
  int signalsOf(Signal signal, const std::function<void()>& action) {
    int count = 0;
    auto connection = QObject::connect(&model, signal, [&] { ++count; });
    action();
    // The connected lambda refers to the local count, so it must be gone before this function
    // returns.
    QObject::disconnect(connection);
    return count;
  }

  // Members are built in this order and each one uses the one before it, so they can't be
  // rearranged.
  MemoryStore store;
  Settings settings{store};
  AppModel model{settings};
};

TEST_F(AppModelTest, SignalsOnlyRealChangesExceptFrontAppAndDraft) {
  // These calls give each field a value first, so that setting the same value again below is no
  // change.
  model.setFrontPID(42);
  model.setDotaruIsFront(true);
  model.setRecentlyUndone({"su"});
  model.setInstalled({{"org.a", "A", "/usr/share/applications/org.a.desktop"}});
  model.setTapRunning(true);
  model.setFrontApp(AppModel::FrontApp{"org.a", "A"});

  EXPECT_EQ(signalsOf(&AppModel::frontPIDChanged, [&] { model.setFrontPID(42); }), 0);
  // Going from 42 to no process is a real change and signals.
  EXPECT_EQ(signalsOf(&AppModel::frontPIDChanged, [&] { model.setFrontPID(std::nullopt); }), 1);
  EXPECT_EQ(signalsOf(&AppModel::dotaruIsFrontChanged, [&] { model.setDotaruIsFront(true); }), 0);
  EXPECT_EQ(signalsOf(&AppModel::recentlyUndoneChanged, [&] { model.setRecentlyUndone({"su"}); }), 0);
  EXPECT_EQ(signalsOf(&AppModel::installedChanged, [&] { model.setInstalled(model.installed()); }), 0);
  EXPECT_EQ(signalsOf(&AppModel::tapRunningChanged, [&] { model.setTapRunning(true); }), 0);
  // The front app signals even when it is set to an equal value, and so does the spelling draft
  // below.
  EXPECT_EQ(signalsOf(&AppModel::frontAppChanged, [&] { model.setFrontApp(AppModel::FrontApp{"org.a", "A"}); }), 1);
  EXPECT_EQ(signalsOf(&AppModel::spellingDraftChanged, [&] { model.setSpellingDraft(model.spellingDraft()); }), 1);
  // A field's signal says nothing about the others.
  EXPECT_EQ(signalsOf(&AppModel::frontAppChanged, [&] { model.setFrontPID(7); }), 0);
}

TEST_F(AppModelTest, NoteUndoneKeepsTwentyDistinctMostRecentFirst) {
  // Twenty-one words, "0" to "20", are one more than the list holds: the oldest, "0", falls out
  // and "1" becomes the last.
  for (int i = 0; i < 21; ++i) model.noteUndone(std::to_string(i));
  ASSERT_EQ(model.recentlyUndone().size(), 20u);
  EXPECT_EQ(model.recentlyUndone().front(), "20");
  EXPECT_EQ(model.recentlyUndone().back(), "1");

  // "5" is in the list already, so noting it again moves it to the front and adds no second entry.
  model.noteUndone("5");
  EXPECT_EQ(model.recentlyUndone().front(), "5");
  EXPECT_EQ(std::count(model.recentlyUndone().begin(), model.recentlyUndone().end(), "5"), 1);
}

TEST_F(AppModelTest, CaseVariantsAreKeptApartButForgottenTogether) {
  model.noteUndone("su");
  model.noteUndone("Su");
  model.noteUndone("kitap");
  EXPECT_EQ(model.recentlyUndone(), (std::vector<std::string>{"kitap", "Su", "su"}));
  // Any of the three spellings removes both "su" and "Su": forgetting looks past case and Turkish
  // letters, while noting does not.
  for (const char* word : {"su", "Su", "şu"}) {
    // Forgetting empties the list of these words, so each spelling gets a new model with the full
    // list.
    AppModel fresh{settings};
    fresh.setRecentlyUndone(model.recentlyUndone());
    fresh.forgetUndone(word);
    EXPECT_EQ(fresh.recentlyUndone(), std::vector<std::string>{"kitap"}) << word;
  }
}

// Each step breaks one condition and restores it before the next, so every false result has a
// single cause.
TEST_F(AppModelTest, ActiveInFrontNeedsSwitchEnabledAppAndAnotherAppInFront) {
  EXPECT_FALSE(model.isActiveInFront());  // nothing in front yet
  settings.setEnabled(true, "org.a", "A");
  model.setFrontApp(AppModel::FrontApp{"org.a", "A"});
  EXPECT_TRUE(model.isActiveInFront());
  model.setDotaruIsFront(true);
  EXPECT_FALSE(model.isActiveInFront());
  model.setDotaruIsFront(false);
  settings.setIsOn(false);
  EXPECT_FALSE(model.isActiveInFront());
  settings.setIsOn(true);
  // The application org.b was not enabled in the settings, so the switch being on isn't enough.
  model.setFrontApp(AppModel::FrontApp{"org.b", "B"});
  EXPECT_FALSE(model.isActiveInFront());
}

TEST_F(AppModelTest, EveryRequestSpellingIsANewRequest) {
  EXPECT_EQ(signalsOf(&AppModel::spellingDraftChanged, [&] {
              model.requestSpelling("sirket", "Şirket");
              model.requestSpelling("sirket", "Şirket");
            }),
            2);
  // The last field counts the requests. It makes two requests for the same words differ, so the
  // second isn't taken for a repeat.
  EXPECT_EQ(model.spellingDraft(), (AppModel::SpellingDraft{"sirket", "Şirket", 2}));
}

}  // namespace
}  // namespace dotaru
