#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/app/LaunchedApp.h"
#include "tests/core/FakeWordCheck.h"

namespace dotaru::fake {
namespace {

using Listener = FakeDesktop::Listener;

// Every behaviour of the keyboard path holds for a listener that drops keys and for one that
// only sees them after the application did.
class KeyboardPath : public testing::TestWithParam<Listener> {
 protected:
  LaunchedApp app{GetParam()};
};

TEST_P(KeyboardPath, CorrectsEachFinishedWordAndUndoesWithBackspace) {
  app.desktop.type("nasilsin omer ");
  EXPECT_EQ(app.text(), "nasılsın ömer ");
  app.desktop.type("\b");
  EXPECT_EQ(app.text(), "nasılsın omer");
  EXPECT_EQ(app.model().recentlyUndone(), std::vector<std::string>{"omer"});
  // The restored word is left alone when finished again.
  app.desktop.type(" ");
  EXPECT_EQ(app.text(), "nasılsın omer ");
}

TEST_P(KeyboardPath, UndoneWordsStandFirstOnce) {
  app.desktop.type("omer \b nasilsin \b omer \b");
  EXPECT_EQ(app.text(), "omer nasilsin omer");
  EXPECT_EQ(app.model().recentlyUndone(), (std::vector<std::string>{"omer", "nasilsin"}));
}

TEST_P(KeyboardPath, BackspaceAfterAnotherKeyOnlyDeletes) {
  app.desktop.type("omer x\b\b");
  EXPECT_EQ(app.text(), "ömer");
  EXPECT_TRUE(app.model().recentlyUndone().empty());
}

TEST_P(KeyboardPath, UserSpellingWins) {
  app.settings().setSpelling("selam", "slm");
  app.desktop.type("Slm ");
  EXPECT_EQ(app.text(), "Selam ");
}

TEST_P(KeyboardPath, IgnoredWordStaysAsTyped) {
  app.settings().addIgnored("omer");
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "omer ");
}

// The word check's dictionaries of the tap: loaded off the key path while the switch is on.
class TapWordCheck : public testing::Test {
 protected:
  TapWordCheck() {
    app.delegate->eventTap().setWordCheckLoader([this](std::string&) -> SharedWordChooser {
      ++loads;
      struct Loaded {
        test::FakeWordCheck turkish{"ızgara"};
        WordChooser chooser{turkish, nullptr, nullptr};
      };
      auto loaded = std::make_shared<const Loaded>();
      return SharedWordChooser(loaded, &loaded->chooser);
    });
  }
  // Keys until the load has come in (the first keys after switching on may not find it).
  void typeUntilLoaded() {
    for (int i = 0; i < 500 && !app.delegate->eventTap().wordChooser(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      app.desktop.type("x\b");
    }
  }
  LaunchedApp app{Listener::dropping};
  std::atomic<int> loads = 0;
};

TEST_F(TapWordCheck, LoadsNothingWhileOff) {
  app.desktop.type("izgara ");
  EXPECT_EQ(app.text(), "izgara ");
  EXPECT_EQ(loads, 0);
}

TEST_F(TapWordCheck, ChecksWordsWhileOnAndDropsTheDictionariesWhenOff) {
  app.settings().setCheckWords(true);
  typeUntilLoaded();
  ASSERT_NE(app.delegate->eventTap().wordChooser(), nullptr);
  app.desktop.type("izgara ");
  EXPECT_EQ(app.text(), "ızgara ");
  app.desktop.type("\b");
  EXPECT_EQ(app.text(), "izgara") << "backspace gives back what was typed";

  const std::weak_ptr<const WordChooser> loaded = app.delegate->eventTap().wordChooser();
  app.settings().setCheckWords(false);
  EXPECT_EQ(app.delegate->eventTap().wordChooser(), nullptr);
  app.desktop.type(" izgara ");
  EXPECT_TRUE(loaded.expired()) << "the engine let go of it at the next key";
  EXPECT_EQ(app.text(), "izgara izgara ");
  EXPECT_EQ(loads, 1);
}

struct Situation {
  const char* name;
  void (*arrange)(LaunchedApp&);
};

// Where correction does not act, every key reaches the application unchanged.
const Situation untouched[] = {
    {"SwitchedOff", [](LaunchedApp& a) { a.settings().setIsOn(false); }},
    {"AppNotEnabled", [](LaunchedApp& a) { a.settings().setEnabled(false, LaunchedApp::editorID, ""); }},
    {"DotaruInFront",
     [](LaunchedApp& a) {
       a.desktop.activate(a.desktop.dotaru());
       a.editor = &a.desktop.dotaru();
     }},
    {"LauncherPanelOverEnabledApp",
     [](LaunchedApp& a) {
       a.desktop.openLauncher();
       a.editor = &a.desktop.launcher();
     }},
    // Windows without _NET_WM_PID (dmenu, rofi's override-redirect window) give no process.
    {"LauncherWithoutProcessOverEnabledApp",
     [](LaunchedApp& a) {
       a.desktop.launcher().pid = 0;
       a.desktop.openLauncher();
       a.editor = &a.desktop.launcher();
     }},
    {"GrabbingLauncherOfTheSameProcess",
     [](LaunchedApp& a) {
       a.desktop.launcher().pid = a.editor->pid;
       a.desktop.openLauncher(FakeDesktop::Takes::grab);
       a.editor = &a.desktop.launcher();
     }},
    {"GrabbingLauncherWithoutProcessOverAppWithoutProcess",
     [](LaunchedApp& a) {
       a.editor->pid = 0;
       a.desktop.activate(*a.editor);
       a.desktop.launcher().pid = 0;
       a.desktop.openLauncher(FakeDesktop::Takes::grab);
       a.editor = &a.desktop.launcher();
     }},
    {"UnknownApp",
     [](LaunchedApp& a) {
       FakeApp& unknown = a.desktop.launch(std::nullopt);
       a.desktop.activate(unknown);
       a.editor = &unknown;
     }},
};

TEST_P(KeyboardPath, LeavesKeysAloneWhereCorrectionDoesNotAct) {
  for (const Situation& situation : untouched) {
    SCOPED_TRACE(situation.name);
    LaunchedApp fresh{GetParam()};
    situation.arrange(fresh);
    fresh.desktop.type("nasilsin omer \b");
    EXPECT_EQ(fresh.text(), "nasilsin omer");
    EXPECT_TRUE(fresh.desktop.posted.empty());
  }
}

TEST_P(KeyboardPath, AppWithoutProcessIsCorrectedWhenInFront) {
  app.editor->pid = 0;
  app.desktop.activate(*app.editor);
  app.desktop.type("nasilsin omer ");
  EXPECT_EQ(app.text(), "nasılsın ömer ");
}

// The finishing key and the next ones reach the application together, before the correction.
TEST_P(KeyboardPath, KeysThatOvertakeACorrectionKeepTheirPlace) {
  struct Case {
    const char* before;
    const char* together;
    const char* after;
    const char* text;
  };
  const Case cases[] = {
      {"cok", " o", " bir gun daha guzel ", "çok o bir gün daha güzel "},
      {"cok", " omer ", "gun", "çok ömer gun"},  // a word finished among them is corrected too
      {"cok", ", o", "", "çok, o"},
      {"cok", " \b", " gun ", "cok gün "},  // Backspace right after undoes, with either listener
      {"omer ", "\bx", "", "omerx"},           // a key overtaking the undo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.together);
    LaunchedApp fresh{GetParam()};
    fresh.desktop.type(c.before);
    fresh.desktop.rollover(c.together);
    fresh.desktop.type(c.after);
    EXPECT_EQ(fresh.text(), c.text);
  }
}

TEST_P(KeyboardPath, SwitchingOnMidWordCorrectsOnlyWhatFollows) {
  app.desktop.type("nasil");
  app.settings().setIsOn(false);
  app.desktop.type("kitap");
  app.settings().setIsOn(true);
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "nasilkitapömer ");
}

TEST_P(KeyboardPath, LauncherPanelForgetsTheWordBeneathIt) {
  app.desktop.type("nasil");
  app.desktop.openLauncher();
  app.desktop.type("terminal");
  app.desktop.closeLauncher();
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "nasilömer ");
  EXPECT_EQ(app.desktop.launcher().field.text(), "terminal");
}

TEST_P(KeyboardPath, ClickInTheMiddleOfAWordForgetsWhatCameBefore) {
  app.desktop.type("nasil");
  app.desktop.clickAt(0);
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "ömer nasil");
}

TEST_P(KeyboardPath, ClickOrAppSwitchDropsThePendingUndo) {
  app.desktop.type("omer ");
  app.desktop.click();
  app.desktop.type("\b");
  EXPECT_EQ(app.text(), "ömer");

  app.desktop.type(" omer ");
  app.desktop.activate(app.desktop.launch("org.example.Other"));
  app.desktop.activate(*app.editor);
  app.desktop.type("\b");
  EXPECT_EQ(app.text(), "ömer ömer");
  EXPECT_TRUE(app.model().recentlyUndone().empty());
}

TEST_P(KeyboardPath, DeadKeyKeepsThePendingUndo) {
  app.desktop.type("omer ");
  app.desktop.pressKey({KeyEvent::Type::keyDown, 33, false, false, false, ""});
  app.desktop.type("\b");
  EXPECT_EQ(app.text(), "omer");
}

TEST_P(KeyboardPath, ShortcutKeyResetsTheWord) {
  app.desktop.type("kitap");
  app.desktop.pressKey({KeyEvent::Type::keyDown, 0, false, true, false, "\x01"});
  app.desktop.type("omer ");
  EXPECT_EQ(app.text(), "kitapömer ");
}

INSTANTIATE_TEST_SUITE_P(Listeners, KeyboardPath, testing::Values(Listener::dropping, Listener::recording),
                         [](const auto& info) { return info.param == Listener::dropping ? "Dropping" : "Recording"; });

// An application that takes in typed letters before the Backspaces sent ahead of them (LibreOffice
// Writer): the letters that change are edited in place through accessibility, and no key is
// posted. The key path's cases hold there too.
LaunchedApp& inWriter(LaunchedApp& app) {
  FakeApp& writer = app.desktop.launch("libreoffice-writer", "LibreOffice Writer");
  app.settings().setEnabled(true, "libreoffice-writer", "LibreOffice Writer");
  app.desktop.activate(writer);
  app.editor = &writer;
  return app;
}

TEST(KeyboardPathThroughText, CorrectsUndoesAndKeepsOvertakingKeysInPlace) {
  struct Case {
    const char* before;
    const char* together;
    const char* after;
    const char* text;
  };
  const Case cases[] = {
      {"nasilsin omer ", "", "", "nasılsın ömer "},
      {"nasilsin omer ", "", "\ba", "nasılsın omera"},  // the undo with Backspace
      {"slm", " ", "", "selam "},                       // the user's spelling, longer
      {"cok", " o", " bir gun daha guzel ", "çok o bir gün daha güzel "},
      {"cok", " omer ", "gun", "çok ömer gun"},
      {"cok", " \b", " gun ", "cok gün "},  // a Backspace among them: the word is left as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + c.together + c.after);
    LaunchedApp fresh{Listener::recording};
    fresh.settings().setSpelling("selam", "slm");
    inWriter(fresh).desktop.type(c.before);
    fresh.desktop.rollover(c.together);
    fresh.desktop.type(c.after);
    EXPECT_EQ(fresh.text(), c.text);
    EXPECT_TRUE(fresh.desktop.posted.empty());
  }
}

TEST(KeyboardPathThroughText, LeavesTheWordAsTypedWithoutAccessibility) {
  LaunchedApp app{Listener::recording};
  inWriter(app);
  app.desktop.trusted = false;
  app.desktop.type("nasilsin omer ");
  EXPECT_EQ(app.text(), "nasilsin omer ");
  EXPECT_TRUE(app.desktop.posted.empty());
}

using Batches = std::vector<std::vector<KeyStroke>>;

std::vector<KeyStroke> strokes(int backspaces, std::vector<std::string> characters) {
  std::vector<KeyStroke> all(backspaces, KeyStroke::backspace());
  for (auto& c : characters) all.push_back(KeyStroke::typed(c));
  return all;
}

TEST(KeyboardPathStrokes, DroppingListenerReplacesTheHeldKey) {
  LaunchedApp app{Listener::dropping};
  app.desktop.type("nasilsin ");
  KeyEvent blank{KeyEvent::Type::keyDown, 0, false, false, false, " ", app.editor->pid, true};
  auto expected = strokes(5, {"ı", "l", "s", "ı", "n"});
  expected.push_back(KeyStroke::copyOf(blank));
  EXPECT_EQ(app.desktop.posted, Batches{expected});

  app.desktop.type("\b");
  EXPECT_EQ(app.desktop.posted.back(), strokes(6, {"i", "l", "s", "i", "n"}));
}

TEST(KeyboardPathStrokes, RecordingListenerTakesBackTheKeyAlreadyDelivered) {
  LaunchedApp app{Listener::recording};
  app.desktop.type("nasilsin ");
  EXPECT_EQ(app.desktop.posted, Batches{strokes(6, {"ı", "l", "s", "ı", "n", " "})});

  app.desktop.type("\b");
  EXPECT_EQ(app.desktop.posted.back(), strokes(5, {"i", "l", "s", "i", "n"}));
}

TEST(KeyboardPathStrokes, ReturnFinishedRewriteIsNotCarriedOutWhenTheKeyWasDelivered) {
  LaunchedApp recording{Listener::recording};
  recording.desktop.type("nasilsin\n");
  EXPECT_EQ(recording.text(), "nasilsin\n");
  EXPECT_TRUE(recording.desktop.posted.empty());

  LaunchedApp dropping{Listener::dropping};
  dropping.desktop.type("nasilsin\n");
  EXPECT_EQ(dropping.text(), "nasılsın\n");
}

TEST(KeyboardPathStrokes, OvertakingKeysAreTakenAwayWithTheWordAndTypedAgainAfterIt) {
  LaunchedApp app{Listener::recording};
  app.desktop.type("cok");
  app.desktop.rollover(" o");
  EXPECT_EQ(app.desktop.posted, Batches{strokes(5, {"ç", "o", "k", " ", "o"})});
}

// What the user typed behind the finishing key may have acted on the text already.
TEST(KeyboardPathStrokes, UnsafeOvertakingKeysLeaveTheTextAsTyped) {
  const std::pair<const char*, const char*> cases[] = {
      {" \b", "cok"},
      {" o\b", "cok "},
      {" \n", "cok \n"},
      {" \t", "cok \t"},
  };
  for (auto [together, text] : cases) {
    SCOPED_TRACE(together);
    LaunchedApp app{Listener::recording};
    app.desktop.type("cok");
    app.desktop.rollover(together);
    EXPECT_EQ(app.text(), text);
    EXPECT_TRUE(app.desktop.posted.empty());
    // The engine starts afresh: the next word is corrected, the one before is left alone.
    app.desktop.type("gun ");
    EXPECT_EQ(app.text(), std::string(text) + "gün ");
  }
}

// The user's keys reach the application among the correction's own keys, after some of them: what
// they did is mended once the last own key came back.
TEST(KeyboardPathStrokes, KeysLandingAmongTheCorrectionsOwnKeysKeepTheirPlace) {
  struct Case {
    const char* typed;
    const char* landing;
    std::size_t after;
    const char* then;
    const char* text;
  };
  const Case cases[] = {
      {"cok ", "o", 0, " bir gun daha guzel ", "çok o bir gün daha güzel "},  // before any
      {"cok ", "o", 2, " gun ", "çok o gün "},     // among the Backspaces
      {"cok ", "o", 5, " gun ", "çok o gün "},     // among the letters
      {"cok ", "o", 7, " gun ", "çok o gün "},     // before the last
      {"cok ", "o", 8, " gun ", "çok o gün "},     // after all: nothing to mend
      {"cok ", "gun ", 1, "", "çok gün "},          // a word finished among them is corrected too
      {"cok ", "o, ", 3, "iyi", "çok o, iyi"},
      {"omer \b", "x", 0, "", "omerx"},            // among the keys of an undo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.landing) + " after " + std::to_string(c.after));
    LaunchedApp app{Listener::recording};
    std::string typed = c.typed;
    // The last key of `typed` is the one whose correction the landing keys overtake.
    app.desktop.type(typed.substr(0, typed.size() - 1));
    app.desktop.typeDuringNextPost(c.landing, c.after);
    app.desktop.type(typed.substr(typed.size() - 1));
    app.desktop.type(c.then);
    EXPECT_EQ(app.text(), c.text);
  }
}

// Another program held one of the keys the correction types: the server dropped it, and it is
// typed again once the correction's last key came back.
TEST(KeyboardPathStrokes, AnOwnKeyTheServerDroppedIsTypedAgain) {
  for (std::size_t dropped : {0, 3, 4, 5, 7}) {
    SCOPED_TRACE(dropped);
    LaunchedApp app{Listener::recording};
    app.desktop.type("cok");
    app.desktop.dropFromNextPost(dropped);
    app.desktop.type(" ");
    app.desktop.type("gun ");
    EXPECT_EQ(app.text(), "çok gün ");
  }
}

// A Backspace or a click among the correction's keys has acted on what they left: nothing is
// mended, and typing goes on from a fresh start.
TEST(KeyboardPathStrokes, AnUnsafeKeyAmongTheCorrectionsOwnKeysStopsFollowingIt) {
  LaunchedApp app{Listener::recording};
  app.desktop.type("cok");
  app.desktop.typeDuringNextPost("\b", 5);
  app.desktop.type(" ");
  const auto posts = app.desktop.posted.size();
  app.desktop.type("gun ");
  EXPECT_EQ(app.desktop.posted.size(), posts + 1);
  EXPECT_TRUE(app.text().ends_with("gün ")) << app.text();
}

TEST(KeyboardPathStrokes, AClickOvertakingTheCorrectionLeavesTheTextAsTyped) {
  LaunchedApp app{Listener::recording};
  app.desktop.type("cok");
  app.desktop.rollover({FakeDesktop::key(' '), FakeDesktop::mouseDown()});
  EXPECT_EQ(app.text(), "cok ");
  EXPECT_TRUE(app.desktop.posted.empty());
}

TEST(EventTapRetry, InstallsOnceListeningIsAllowed) {
  FakeDesktop desktop;
  desktop.listenAccess = false;
  MemoryStore store;
  GlobalShortcuts shortcuts(desktop.keyGrabber, store);
  FakeParts parts;
  FakeApp& editor = desktop.launch(LaunchedApp::editorID);
  desktop.activate(editor);
  AppDelegate delegate(desktop.platform(), shortcuts, store, parts.parts());
  delegate.model().settings().setEnabled(true, LaunchedApp::editorID, "Text Editor");
  delegate.didFinishLaunching();

  desktop.scheduler.advance(std::chrono::seconds(4));
  EXPECT_FALSE(delegate.model().tapRunning());
  desktop.listenAccess = true;
  desktop.scheduler.advance(std::chrono::milliseconds(1999));
  EXPECT_FALSE(delegate.model().tapRunning());
  desktop.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_TRUE(delegate.model().tapRunning());
  EXPECT_EQ(desktop.scheduler.pending(), 0u);  // the retry timer is gone

  desktop.type("omer ");
  EXPECT_EQ(editor.field.text(), "ömer ");
}

}  // namespace
}  // namespace dotaru::fake
