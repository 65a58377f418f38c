#include "Dotaru/views/AboutView.h"

#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/UpdateSettingsSection.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using AboutViewTest = ViewFixture;

TEST_F(AboutViewTest, VersionTextFillsMissingPartsWithUnknown) {
  EXPECT_EQ(AboutView::versionText("1.2", "34"), "Version 1.2 (34)");
  EXPECT_EQ(AboutView::versionText("1.0", ""), "Version 1.0 (unknown)");
  EXPECT_TRUE(AboutView::versionText().startsWith("Version " DOTARU_VERSION " ("));
}

TEST_F(AboutViewTest, UpdateSettingsMirrorTheUpdaterAndWriteOnlyWhenFlipped) {
  SoftwareUpdater& updater = updates.controller().updater();
  updater.setAutomaticallyChecksForUpdates(true);
  updater.setAutomaticallyDownloadsUpdates(true);
  store.clearWrites();

  AboutView view(&updates);
  UpdateSettingsSection* section = view.updateSettings();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(store.writes().empty());
  EXPECT_EQ(section->lastChecked()->text(), "Last checked: never");
  EXPECT_FALSE(section->checkButton()->isEnabled());

  section->automaticChecks()->click();
  EXPECT_FALSE(updater.automaticallyChecksForUpdates());
  EXPECT_FALSE(section->automaticInstall()->isEnabled());
  EXPECT_TRUE(section->automaticInstall()->isOn());  // kept while checks are off

  section->automaticChecks()->click();
  EXPECT_TRUE(updater.automaticallyChecksForUpdates());
  EXPECT_TRUE(section->automaticInstall()->isEnabled());
  section->automaticInstall()->click();
  EXPECT_FALSE(updater.automaticallyDownloadsUpdates());
}

TEST_F(AboutViewTest, LicencesComeFromTheResourcesOrANotice) {
  EXPECT_TRUE(AcknowledgementsDialog::patternsLicense().contains("denizyuret"));
  EXPECT_TRUE(AcknowledgementsDialog::signaturesLicense().contains("ISC License"));
  EXPECT_EQ(AcknowledgementsDialog::readLicense(":/dotaru/licenses/missing.txt", "notice"), "notice");
}

}  // namespace
}  // namespace dotaru::test
