/*
 * Checks the factories that fill puts into the application's parts, and when the status item opens
 * the main window by itself. A fake opener records the sections asked for, so no real window has
 * to appear for that.
 */
#include "Dotaru/views/ViewParts.h"

#include <QSystemTrayIcon>

#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/TrayAvailability.h"
#include "Dotaru/views/WindowManager.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using ViewPartsTest = ViewFixture;

TEST_F(ViewPartsTest, FillsThePartsAndOpensTheWindowWithoutATray) {
  AppDelegate::Parts parts;
  ViewParts::fill(parts, services);
  ASSERT_TRUE(parts.windows && parts.statusItem && parts.variantMenu);
  EXPECT_NE(dynamic_cast<PopupVariantMenu*>(parts.variantMenu.get()), nullptr);

  auto windows = parts.windows(model, updates);
  EXPECT_NE(dynamic_cast<WindowManager*>(windows.get()), nullptr);

  // The expectation below holds only without a tray, so a platform that has one stops the test
  // here.
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
  FakeWindows opener;
  auto statusItem = parts.statusItem(model, opener, updates);
  ASSERT_NE(statusItem, nullptr);
  statusItem->flash();
  // One entry in all: creating the item and then calling flash must not open the window twice.
  EXPECT_EQ(opener.shown, std::vector<Section>({Section::apps}));
}

TEST_F(ViewPartsTest, TheIconIsThereForATrayThatComesLateAndTheWindowWaits) {
  TrayAvailability tray;
  tray.setAvailable(false);
  // This object now decides whether a tray exists, so the test can also claim one on a platform
  // that has none.
  services.tray = &tray;
  AppDelegate::Parts parts;
  ViewParts::fill(parts, services);
  FakeWindows opener;
  auto statusItem = parts.statusItem(model, opener, updates);
  // Shown already: Qt docks it in whatever tray appears.
  auto* controller = dynamic_cast<StatusItemController*>(statusItem.get());
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->trayIcon().isVisible());
  EXPECT_EQ(opener.shown, std::vector<Section>({Section::apps}));

  tray.setAvailable(true);
  FakeWindows withTray;
  // The same factory is called again without another fill, so it must ask about the tray on each
  // call.
  auto again = parts.statusItem(model, withTray, updates);
  EXPECT_TRUE(withTray.shown.empty());  // a tray at start: the window stays closed
}

}  // namespace
}  // namespace dotaru::test
