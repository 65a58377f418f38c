#include "Dotaru/views/AboutView.h"

#include <ctime>

#include <QLocale>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimeZone>

#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/GreenSwitch.h"
#include "Dotaru/views/UpdateSettingsSection.h"
#include "ViewFixture.h"

namespace dotaru::test {
namespace {

using AboutViewTest = ViewFixture;

// Sets the time zone of local times for one test.
class ZoneForTest {
 public:
  // TZ belongs to the whole process, so the old value is kept for the destructor. The C library
  // reads the variable again at tzset(), hence the call after each change.
  explicit ZoneForTest(const char* zone) : saved_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ZoneForTest() {
    // A null array means TZ was not set at all, which differs from set but empty, so the variable
    // is removed in that case.
    saved_.isNull() ? qunsetenv("TZ") : qputenv("TZ", saved_);
    tzset();
  }

 private:
  QByteArray saved_;
};

TEST_F(AboutViewTest, VersionTextFillsMissingPartsWithUnknown) {
  EXPECT_EQ(AboutView::versionText("1.2", "34"), "Version 1.2 (34)");
  EXPECT_EQ(AboutView::versionText("1.0", ""), "Version 1.0 (unknown)");
  // The build number is left open here: the check stops at the bracket, so it holds for any build.
  EXPECT_TRUE(AboutView::versionText().startsWith("Version " DOTARU_VERSION " ("));
}

TEST_F(AboutViewTest, UpdateSettingsMirrorTheUpdaterAndWriteOnlyWhenFlipped) {
  updates.automaticChecks = true;
  updates.automaticDownloads = true;

  AboutView view(updates);
  UpdateSettingsSection* section = view.updateSettings();
  ASSERT_NE(section, nullptr);
  // Putting the switches in their starting positions must not count as a flip, or opening the view
  // would write settings.
  EXPECT_EQ(updates.settingWrites, 0);
  EXPECT_TRUE(section->automaticChecks()->isOn());
  EXPECT_TRUE(section->automaticInstall()->isOn());
  EXPECT_EQ(section->lastChecked()->text(), "Last checked: never");
  EXPECT_FALSE(section->checkButton()->isEnabled());

  section->automaticChecks()->click();
  EXPECT_FALSE(updates.automaticChecks);
  // Install depends on checks, so its switch is disabled while they are off, but it keeps its
  // position and its setting.
  EXPECT_FALSE(section->automaticInstall()->isEnabled());
  EXPECT_TRUE(section->automaticInstall()->isOn());  // kept while checks are off

  section->automaticChecks()->click();
  EXPECT_TRUE(updates.automaticChecks);
  EXPECT_TRUE(section->automaticInstall()->isEnabled());
  section->automaticInstall()->click();
  EXPECT_FALSE(updates.automaticDownloads);
  // One write for each click: checks off, checks on, downloads off.
  EXPECT_EQ(updates.settingWrites, 3);
}

TEST_F(AboutViewTest, UpdateSettingsFollowTheUpdaterAndCheckOnRequest) {
  AboutView view(updates);
  UpdateSettingsSection* section = view.updateSettings();
  // The view is already open, so this has to reach the existing section.
  updates.setCanCheck(true);
  EXPECT_TRUE(section->checkButton()->isEnabled());
  section->checkButton()->click();
  EXPECT_EQ(updates.checks, 1);

  updates.setLastCheck(QDateTime(QDate(2024, 3, 1), QTime(9, 30)));
  // The exact text depends on locale and time zone, so only the change away from "never" is
  // checked here.
  EXPECT_NE(section->lastChecked()->text(), "Last checked: never");
  updates.setCanCheck(false);
  EXPECT_FALSE(section->checkButton()->isEnabled());
}

TEST_F(AboutViewTest, LastCheckedIsShownInLocalTimeWithoutSeconds) {
  ZoneForTest zone("XYZ-3");  // three hours east of UTC
  AboutView view(updates);
  const auto shown = [&] {
    updates.setLastCheck(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 42), QTimeZone::utc()));
    return view.updateSettings()->lastChecked()->text();
  };
  EXPECT_EQ(shown(), "Last checked: " + QLocale().toString(QDate(2024, 3, 1), QLocale::ShortFormat) + ' ' +
                         QLocale().toString(QTime(12, 30), QLocale::ShortFormat));
  // A locale whose short times have seconds.
  const QLocale saved;
  QLocale::setDefault(QLocale::c());
  const QString inC = shown();
  QLocale::setDefault(saved);
  EXPECT_TRUE(inC.contains("12:30")) << inC.toStdString();
  EXPECT_FALSE(inC.contains("42")) << inC.toStdString();
}

TEST_F(AboutViewTest, WithoutAnUpdateFeedUpdatesComeWithThePackageManager) {
  // Has to be set before the view is built, which then has the note in place of the section.
  updates.feed = false;
  AboutView view(updates);
  EXPECT_EQ(view.updateSettings(), nullptr);
  ASSERT_NE(view.packageManagerNote(), nullptr);
  EXPECT_EQ(view.packageManagerNote()->text(), "Updates come with the system's package manager.");
  EXPECT_TRUE(view.findChildren<GreenSwitch*>().isEmpty());
}

TEST_F(AboutViewTest, LicencesComeFromTheResourcesOrANotice) {
  EXPECT_TRUE(AcknowledgementsDialog::patternsLicense().contains("denizyuret"));
  EXPECT_TRUE(AcknowledgementsDialog::signaturesLicense().contains("ISC License"));
  // A path that does not exist gives back the second argument unchanged.
  EXPECT_EQ(AcknowledgementsDialog::readLicense(":/dotaru/licenses/missing.txt", "notice"), "notice");
}

// The credit line and the problem reports open the browser; the licence is named beside them.
TEST_F(AboutViewTest, CreditAndProblemReportsAreLinksAndTheLicenceIsNamed) {
  AboutView view(updates);
  const std::pair<const char*, QString> links[] = {
      {"credit", AboutView::homepage()},
      {"reportProblem", AboutView::problemReports()},
  };
  for (const auto& [name, url] : links) {
    // The labels are found by object name, so renaming one in the view breaks this lookup.
    const auto* label = view.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
    EXPECT_TRUE(label->text().contains("<a href=\"" + url + "\">")) << label->text().toStdString();
    // With this on, the label opens the address itself instead of only emitting linkActivated.
    EXPECT_TRUE(label->openExternalLinks()) << name;
    EXPECT_TRUE(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard) << name;
    EXPECT_FALSE(label->accessibleName().isEmpty()) << name;
  }
  EXPECT_EQ(view.findChild<QLabel*>("credit")->accessibleName(), "Made by the Dotaru developers.");
  EXPECT_EQ(view.findChild<QLabel*>("licence")->text(), "Free software under the " + AboutView::licenceName() + " licence.");
}

// Licence texts keep their own lines: a line longer than the sheet scrolls sideways.
TEST_F(AboutViewTest, LicenceTextsScrollSidewaysInsteadOfWrapping) {
  AcknowledgementsDialog sheet;
  sheet.show();
  const auto texts = sheet.findChildren<QPlainTextEdit*>();
  ASSERT_EQ(texts.size(), 2);
  for (QPlainTextEdit* text : texts) {
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    // 400 letters without a space are wider than the sheet, so the scroll bar needs a range.
    text->setPlainText(QString(400, 'x'));
    // Lets pending layout and resize events run before the range is read.
    QCoreApplication::processEvents();
    EXPECT_GT(text->horizontalScrollBar()->maximum(), 0);
    // A range can exist while the bar is hidden, so the policy is checked as well.
    EXPECT_NE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  }
}

}  // namespace
}  // namespace dotaru::test
