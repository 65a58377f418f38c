/*
 * Launches AppDelegate on a fake desktop, an in-memory store and fake parts, and checks what the
 * launch creates, asks for and publishes. Each test builds the desktop, store and shortcuts first,
 * then the delegate on top of them, and most call didFinishLaunching themselves. The parts record
 * what the delegate asked of them, which is what the expectations read.
 */
#include <gtest/gtest.h>

#include "tests/app/LaunchedApp.h"

namespace dotaru::fake {
namespace {

TEST(AppDelegate, LaunchesInOrder) {
  FakeDesktop desktop;
  MemoryStore store;
  GlobalShortcuts shortcuts(desktop.keyGrabber, store);
  FakeParts parts;
  AppDelegate delegate(desktop.platform(), shortcuts, store, parts.parts());
  // The constructor creates the updates part and nothing else in the log; the keyboard listener
  // waits for didFinishLaunching.
  EXPECT_EQ(parts.log, std::vector<std::string>{"updates created"});
  EXPECT_FALSE(desktop.installed());

  delegate.didFinishLaunching();
  // The whole log is compared, so a step that is missing, repeated or out of order fails here.
  EXPECT_EQ(parts.log, (std::vector<std::string>{"updates created", "updates started", "windows created",
                                                 "status item created", "scanner started"}));
  EXPECT_TRUE(desktop.installed());
  EXPECT_TRUE(delegate.model().tapRunning());
  EXPECT_EQ(delegate.statusItem(), parts.status);
  EXPECT_TRUE(shortcuts.isDefined("toggleDotaru"));
  EXPECT_TRUE(shortcuts.isDefined("spellingVariants"));
}

TEST(AppDelegate, AsksOnlyForTheMissingPermissions) {
  struct Case {
    bool trusted, listenAccess;
    int questions, listenRequests;
  };
  // The two permissions are independent: with accessibility granted and listening denied, for
  // example, no question is asked and one listening request is made.
  for (const Case c : {Case{true, true, 0, 0}, Case{false, false, 1, 1}, Case{true, false, 0, 1},
                       Case{false, true, 1, 0}}) {
    FakeDesktop desktop;
    desktop.trusted = c.trusted;
    desktop.listenAccess = c.listenAccess;
    MemoryStore store;
    GlobalShortcuts shortcuts(desktop.keyGrabber, store);
    FakeParts parts;
    AppDelegate delegate(desktop.platform(), shortcuts, store, parts.parts());
    delegate.didFinishLaunching();
    EXPECT_EQ(parts.accessibilityQuestions, c.questions) << c.trusted << c.listenAccess;
    // No answer is set on these parts, so even the untrusted cases must not lead to a request.
    EXPECT_EQ(desktop.trustRequests, 0) << "switched on without an answer";
    EXPECT_EQ(desktop.listenRequests, c.listenRequests) << c.trusted << c.listenAccess;
    EXPECT_NE(delegate.statusItem(), nullptr);  // a missing permission never stops the launch
  }
}

// Accessibility is switched on by a yes only; a no is remembered and never asked again.
TEST(AppDelegate, AccessibilityIsAskedForOnceAndANoIsRemembered) {
  struct Case {
    std::optional<bool> answer;
    int trustRequests;
    int questionsAtNextLaunch;
  };
  // Only the no settles the matter. After a yes the desktop still isn't trusted at the next
  // launch, so the question comes again, as it does when it was left open.
  for (const Case c : {Case{true, 1, 1}, Case{false, 0, 0}, Case{std::nullopt, 0, 1}}) {
    SCOPED_TRACE(c.answer ? (*c.answer ? "yes" : "no") : "left open");
    // Desktop, store and shortcuts are shared by both launches: the store is what carries a no
    // over to the second one.
    FakeDesktop desktop;
    desktop.trusted = false;
    MemoryStore store;
    GlobalShortcuts shortcuts(desktop.keyGrabber, store);
    {
      // The first launch has its own scope, so its delegate is gone before the next one is built.
      FakeParts parts;
      parts.accessibilityAnswer = c.answer;
      AppDelegate delegate(desktop.platform(), shortcuts, store, parts.parts());
      delegate.didFinishLaunching();
      EXPECT_EQ(parts.accessibilityQuestions, 1);
      EXPECT_EQ(desktop.trustRequests, c.trustRequests);
    }
    // Fresh parts start their count at zero, so the number below belongs to the second launch
    // alone.
    FakeParts parts;
    AppDelegate next(desktop.platform(), shortcuts, store, parts.parts());
    next.didFinishLaunching();
    EXPECT_EQ(parts.accessibilityQuestions, c.questionsAtNextLaunch);
  }
}

TEST(AppDelegate, KnowsTheAppInFrontAtOnce) {
  LaunchedApp app;
  // Nothing is typed or switched before this, so the model must have its front app from the setup
  // alone.
  EXPECT_EQ(app.model().frontApp(), (AppModel::FrontApp{LaunchedApp::editorID, "Text Editor"}));
  EXPECT_EQ(app.model().frontPID(), app.editor->pid);
}

TEST(AppDelegate, PublishesTheListedApplicationsButItselfOnEveryChange) {
  FakeDesktop desktop;
  MemoryStore store;
  GlobalShortcuts shortcuts(desktop.keyGrabber, store);
  FakeParts parts;
  AppEntry unlisted{"org.example.Helper", "Helper", "/apps/org.example.Helper.desktop"};
  unlisted.listed = false;
  // Of these three entries one may be published: Dotaru is left out by its own ID and the helper
  // because it isn't listed.
  parts.installedApps.list = {{"org.example.Editor", "Editor", "/apps/org.example.Editor.desktop"},
                              {DOTARU_APP_ID, "Dotaru", "/apps/dotaru.desktop"}, unlisted};
  AppDelegate delegate(desktop.platform(), shortcuts, store, parts.parts());
  // Reads the model anew at each call, so the same helper shows the list before the launch, after
  // it and after a change.
  const auto ids = [&] {
    std::vector<std::string> ids;
    for (const auto& app : delegate.model().installed()) ids.push_back(app.bundleID);
    return ids;
  };
  // The parts hold three applications already, but the model stays empty until the launch.
  EXPECT_TRUE(ids().empty());

  delegate.didFinishLaunching();
  EXPECT_EQ(ids(), std::vector<std::string>{"org.example.Editor"});

  auto apps = parts.installedApps.list;
  apps.push_back({"org.example.Late", "Late", "/apps/org.example.Late.desktop"});
  // A change hands over the complete new list, and the filter must apply to it again: Dotaru and
  // the helper are still in it.
  parts.installedApps.change(apps);
  EXPECT_EQ(ids(), (std::vector<std::string>{"org.example.Editor", "org.example.Late"}));
}

}  // namespace
}  // namespace dotaru::fake
