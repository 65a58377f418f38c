#include "Dotaru/views/ViewParts.h"

#include <QSystemTrayIcon>

#include "Dotaru/views/PopupVariantMenu.h"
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

  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
  FakeWindows opener;
  auto statusItem = parts.statusItem(model, opener, updates);
  ASSERT_NE(statusItem, nullptr);
  statusItem->flash();
  EXPECT_EQ(opener.shown, std::vector<Section>({Section::apps}));
}

}  // namespace
}  // namespace dotaru::test
