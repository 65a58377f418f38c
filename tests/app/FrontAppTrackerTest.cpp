/*
 * Activates apps on a fake desktop and checks what FrontAppTracker writes into the AppModel: the
 * id and name of the front app, its process id, and whether Dotaru itself is in front. track()
 * creates the tracker, which at once takes over the app already in front; later activations then
 * reach the model through the desktop. The changes counter shows how often the callback ran, which
 * happens for activations after the start but not for the first reading.
 */
#include <gtest/gtest.h>

#include "Dotaru/app/FrontAppTracker.h"
#include "DotaruCore/MemoryStore.h"
#include "tests/fake/FakeDesktop.h"

namespace dotaru::fake {
namespace {

using FrontApp = AppModel::FrontApp;

class FrontAppTrackerTest : public testing::Test {
 protected:
  void track() {
    tracker = std::make_unique<FrontAppTracker>(model, desktop, [this] { ++changes; });
  }

  FakeDesktop desktop;
  MemoryStore store;
  Settings settings{store};
  AppModel model{settings};
  // Declared after desktop and model, so it is destroyed before the objects it was built with.
  std::unique_ptr<FrontAppTracker> tracker;
  int changes = 0;
  FakeApp& editor = desktop.launch("org.gnome.TextEditor", "Text Editor");
};

TEST_F(FrontAppTrackerTest, TakesTheAppInFrontAtStartWithoutACallback) {
  desktop.activate(editor);
  track();
  EXPECT_EQ(model.frontApp(), (FrontApp{"org.gnome.TextEditor", "Text Editor"}));
  EXPECT_EQ(model.frontPID(), editor.pid);
  EXPECT_EQ(changes, 0);
}

TEST_F(FrontAppTrackerTest, DotaruInFrontKeepsNamingThePreviousApp) {
  desktop.activate(editor);
  track();
  desktop.activate(desktop.dotaru());
  EXPECT_TRUE(model.dotaruIsFront());
  EXPECT_EQ(model.frontApp(), (FrontApp{"org.gnome.TextEditor", "Text Editor"}));
  EXPECT_EQ(model.frontPID(), editor.pid);

  int frontAppWrites = 0;
  QObject::connect(&model, &AppModel::frontAppChanged, [&] { ++frontAppWrites; });
  desktop.activate(editor);
  EXPECT_FALSE(model.dotaruIsFront());
  EXPECT_EQ(frontAppWrites, 1);  // written again, same value
  // One callback for Dotaru coming to the front and one for the editor's return, although the app
  // named by the model stayed the same.
  EXPECT_EQ(changes, 2);
}

TEST_F(FrontAppTrackerTest, FollowsEachActivation) {
  track();
  EXPECT_EQ(model.frontApp(), std::nullopt);  // nothing in front at start

  FakeApp& unnamed = desktop.launch("org.example.Unnamed");
  desktop.activate(unnamed);
  // An app without a display name is named by its id.
  EXPECT_EQ(model.frontApp(), (FrontApp{"org.example.Unnamed", "org.example.Unnamed"}));

  FakeApp& anonymous = desktop.launch(std::nullopt);
  desktop.activate(anonymous);
  EXPECT_EQ(model.frontApp(), std::nullopt);
  EXPECT_EQ(model.frontPID(), std::nullopt);
  EXPECT_FALSE(model.dotaruIsFront());

  desktop.activate(editor);
  desktop.activateUnknown();  // changes nothing, still calls back
  EXPECT_EQ(model.frontApp(), (FrontApp{"org.gnome.TextEditor", "Text Editor"}));
  // The unnamed app, the anonymous one, the editor and the unknown activation give one callback
  // each.
  EXPECT_EQ(changes, 4);
}

TEST_F(FrontAppTrackerTest, ActivationsAfterTheTrackerIsGoneDoNothing) {
  track();
  tracker.reset();
  desktop.activate(editor);
  EXPECT_EQ(model.frontApp(), std::nullopt);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace dotaru::fake
