#include <gtest/gtest.h>

#include "DotaruCore/ShortcutNames.h"
#include "tests/app/LaunchedApp.h"

namespace dotaru::fake {
namespace {

using namespace std::chrono_literals;

using Listener = FakeDesktop::Listener;

// Each change takes correction away from the front application, and the next gives it back;
// the engine hears of both.
struct Change {
  const char* name;
  void (*away)(LaunchedApp&);
  void (*back)(LaunchedApp&);
};

const Change changes[] = {
    {"Switch", [](LaunchedApp& a) { a.settings().setIsOn(false); },
     [](LaunchedApp& a) { a.settings().setIsOn(true); }},
    {"EnabledApps", [](LaunchedApp& a) { a.settings().setEnabled(false, LaunchedApp::editorID, ""); },
     [](LaunchedApp& a) { a.settings().setEnabled(true, LaunchedApp::editorID, "Text Editor"); }},
    {"DotaruInFront", [](LaunchedApp& a) { a.desktop.activate(a.desktop.dotaru()); },
     [](LaunchedApp& a) { a.desktop.activate(*a.editor); }},
    {"UnknownAppInFront", [](LaunchedApp& a) { a.desktop.activate(a.desktop.launch(std::nullopt)); },
     [](LaunchedApp& a) { a.desktop.activate(*a.editor); }},
    {"AppNotEnabledInFrontThenEnabled", [](LaunchedApp& a) { a.desktop.activate(a.desktop.launch("org.example.Chat")); },
     [](LaunchedApp& a) { a.settings().setEnabled(true, "org.example.Chat", "Chat"); }},
};

TEST(InputMethodBridge, PublishesWhetherCorrectionActsInFront) {
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    LaunchedApp app;
    const auto& engine = app.parts.inputMethod;
    EXPECT_TRUE(engine.correcting()) << "at launch";
    change.away(app);
    EXPECT_FALSE(engine.correcting());
    change.back(app);
    EXPECT_TRUE(engine.correcting());
  }
}

TEST(InputMethodBridge, ModelFollowsTheEngine) {
  LaunchedApp app;
  auto& engine = app.parts.inputMethod;
  const auto state = [&] { return std::pair(app.model().inputMethodRunning(), app.model().inputMethodHasFocus()); };
  EXPECT_EQ(state(), std::pair(false, false));
  engine.appear();
  EXPECT_EQ(state(), std::pair(true, false));
  engine.focus(true);
  EXPECT_EQ(state(), std::pair(true, true));
  // Leaving with a field in focus: nothing is left standing aside for it.
  engine.leave();
  EXPECT_EQ(state(), std::pair(false, false));
  engine.appear(true);
  EXPECT_EQ(state(), std::pair(true, true));
}

TEST(InputMethodBridge, UndoneWordsOfTheEngineAreRecorded) {
  LaunchedApp app;
  auto& engine = app.parts.inputMethod;
  engine.appear(true);
  engine.undo("omer");
  engine.undo("nasilsin");
  engine.undo("omer");
  EXPECT_EQ(app.model().recentlyUndone(), (std::vector<std::string>{"omer", "nasilsin"}));
}

// A shortcut pressed in a field the engine serves runs the action a grabbed press runs, once.
TEST(InputMethodBridge, ShortcutsPressedInTheEnginesFieldsAct) {
  LaunchedApp app;
  auto& engine = app.parts.inputMethod;
  engine.appear(true);
  engine.pressShortcut(ShortcutNames::toggleDotaru);
  EXPECT_FALSE(app.settings().isOn());
  engine.pressShortcut(ShortcutNames::toggleDotaru);  // the switch turns it back on from there too
  EXPECT_TRUE(app.settings().isOn());

  app.editor->field.setText("bir su al");
  ASSERT_TRUE(app.editor->field.select("su"));
  engine.pressShortcut(ShortcutNames::spellingVariants);
  app.desktop.scheduler.advance(2s);
  EXPECT_EQ(app.parts.menu->timesShown(), 1);
  app.parts.menu->dismiss();

  // A cleared shortcut does nothing from the engine either.
  app.shortcuts.setCombination(ShortcutNames::addSpellingForSelection, std::nullopt);
  engine.pressShortcut(ShortcutNames::addSpellingForSelection);
  app.desktop.scheduler.advance(2s);
  EXPECT_TRUE(app.parts.windows->shown.empty());
  EXPECT_EQ(app.desktop.beeps, 0);
}

// What the selection shortcuts type goes to the engine while it has the focus (it commits into
// the field, where synthetic keys may not reach), and as keys otherwise.
TEST(InputMethodBridge, ShortcutTextGoesThroughTheEngineWhileItHasTheFocus) {
  struct Case {
    const char* name;
    std::optional<bool> engineFocus;  // nothing: no engine at all
    bool pickVariant;
  };
  const Case cases[] = {
      {"IgnoreWithEngine", true, false},   {"VariantWithEngine", true, true},
      {"IgnoreEngineElsewhere", false, false}, {"IgnoreNoEngine", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchedApp app;
    auto& engine = app.parts.inputMethod;
    if (c.engineFocus) engine.appear(*c.engineFocus);
    app.editor->field.setText("bir şu al");
    ASSERT_TRUE(app.editor->field.select("şu"));
    app.press(c.pickVariant ? ShortcutNames::spellingVariants : ShortcutNames::ignoreSelection);
    app.desktop.scheduler.advance(2s);
    if (c.pickVariant) app.parts.menu->choose(0);
    const std::string typed = c.pickVariant ? app.parts.menu->variants().at(0) : "su";

    if (c.engineFocus.value_or(false)) {
      EXPECT_EQ(engine.committed, std::vector<std::string>{typed});
      EXPECT_TRUE(app.desktop.posted.empty());
      EXPECT_EQ(app.text(), "bir şu al");  // the engine types it, not the keys
    } else {
      EXPECT_TRUE(engine.committed.empty());
      EXPECT_EQ(app.text(), "bir " + typed + " al");
    }
    EXPECT_EQ(app.desktop.beeps, 0);
  }
}

// The X11 tap and the engine never both correct a key: the tap stands aside while the engine
// has the focus, and takes over when it has not.
class TapBesideEngine : public testing::TestWithParam<Listener> {
 protected:
  LaunchedApp app{GetParam()};
  FakeParts::InputMethod& engine = app.parts.inputMethod;
};

TEST_P(TapBesideEngine, StandsAsideWhileTheEngineHasTheFocus) {
  engine.appear(true);
  app.desktop.type("nasilsin omer \b");
  EXPECT_EQ(app.text(), "nasilsin omer");
  EXPECT_TRUE(app.desktop.posted.empty());
  EXPECT_TRUE(app.model().recentlyUndone().empty());

  engine.focus(false);
  app.desktop.type(" omer ");
  EXPECT_EQ(app.text(), "nasilsin omer ömer ");
}

TEST_P(TapBesideEngine, TakesOverWhenTheEngineLeavesTheBus) {
  engine.appear(true);
  app.desktop.type("kitap ");
  engine.leave();
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "kitap ömer ");
}

// Keys typed meanwhile went to the engine's field: what the tap held of the text before is stale.
TEST_P(TapBesideEngine, ForgetsItsWordWhenTheFocusSwitches) {
  struct Case {
    const char* before;
    const char* after;
    const char* text;
  };
  const Case cases[] = {
      {"omer", " ", "omer "},      // the word in progress is not finished later
      {"omer ", "\b", "ömer"},     // the correction is no longer undone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    LaunchedApp fresh{GetParam()};
    fresh.desktop.type(c.before);
    fresh.parts.inputMethod.appear(true);
    fresh.parts.inputMethod.focus(false);
    fresh.desktop.type(c.after);
    EXPECT_EQ(fresh.text(), c.text);
    EXPECT_TRUE(fresh.model().recentlyUndone().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Listeners, TapBesideEngine, testing::Values(Listener::dropping, Listener::recording),
                         [](const auto& info) { return info.param == Listener::dropping ? "Dropping" : "Recording"; });

}  // namespace
}  // namespace dotaru::fake
