/*
 * Drives XdgLoginItem against real files in a temporary folder and checks the status, error
 * message and signals it reports. The fixture gives each test a fresh root and points
 * XDG_CONFIG_DIRS inside it, so autostart entries installed on the machine cannot affect the
 * results. Tests switch the item on or off, or plant files themselves, then compare what the item
 * says with what DesktopEntry reads back from disk.
 */
#include "Dotaru/xdg/XdgLoginItem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "Dotaru/xdg/DesktopEntry.h"

namespace dotaru {
namespace {

using Status = XdgLoginItem::Status;

class LoginItemTest : public testing::Test {
 protected:
  void SetUp() override {
    // A null array records that the variable was unset, which TearDown tells apart from set but
    // empty.
    systemDirs_ = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", root_.filePath("xdg").toUtf8());
  }
  void TearDown() override {
    systemDirs_.isNull() ? qunsetenv("XDG_CONFIG_DIRS") : qputenv("XDG_CONFIG_DIRS", systemDirs_);
  }

  // SetUp does not create the folders above this path, so turning the item on has to make them.
  QString entryPath() const { return root_.filePath("config/autostart/dotaru.desktop"); }
  QString executable() const { return root_.filePath("bin/dotaru"); }

  // A failed ASSERT_TRUE here returns from this helper only; the calling test carries on.
  static void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir root_;
  QByteArray systemDirs_;
};

TEST_F(LoginItemTest, TurnsOnAndOff) {
  XdgLoginItem item(entryPath(), executable());
  QSignalSpy statusChanges(&item, &XdgLoginItem::statusChanged);
  QSignalSpy errorChanges(&item, &XdgLoginItem::errorMessageChanged);

  item.setOpenAtLogin(true);
  EXPECT_EQ(item.status(), Status::enabled);
  EXPECT_FALSE(item.errorMessage());
  const auto entry = DesktopEntry::read(entryPath().toStdString());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type(), "Application");
  EXPECT_EQ(entry->execArguments(), std::vector<std::string>{executable().toStdString()});
  // No temporary file may stay beside the finished entry.
  EXPECT_FALSE(QFile::exists(entryPath() + ".tmp"));

  item.setOpenAtLogin(false);
  EXPECT_EQ(item.status(), Status::notRegistered);
  EXPECT_FALSE(QFile::exists(entryPath()));
  // One change to enabled and one back to notRegistered.
  EXPECT_EQ(statusChanges.count(), 2);
  EXPECT_EQ(errorChanges.count(), 0);
}

TEST_F(LoginItemTest, TheEntryShowsTheInstalledIconAndTheMenuEntrysComment) {
  XdgLoginItem item(entryPath(), executable());
  item.setOpenAtLogin(true);
  const auto entry = DesktopEntry::read(entryPath().toStdString());
  const auto menuEntry = DesktopEntry::read(DOTARU_MENU_ENTRY);
  ASSERT_TRUE(entry && menuEntry);
  EXPECT_EQ(entry->icon(), DOTARU_APP_ID);
  for (const std::string language : {"en", "tr"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(entry->localeString("Comment", {language}), menuEntry->localeString("Comment", {language}));
  }
  // The loop above would also pass if both languages gave the same text, so this proves that the
  // Turkish comment is a separate one.
  EXPECT_NE(entry->localeString("Comment", {"tr"}), entry->localeString("Comment", {"en"}));
}

TEST_F(LoginItemTest, AnExecutablePathWithAwkwardCharactersRoundTrips) {
  // Space, dollar, quotes, percent and backslash each need care in an Exec line.
  const QString odd = root_.filePath("My Apps/$dotaru \"100%\"\\bin");
  XdgLoginItem item(entryPath(), odd);
  item.setOpenAtLogin(true);
  EXPECT_EQ(item.status(), Status::enabled);
  const auto entry = DesktopEntry::read(entryPath().toStdString());
  ASSERT_TRUE(entry);
  // execArguments() undoes the quoting but leaves percent signs doubled: 100% in the path comes
  // back as 100%%.
  EXPECT_EQ(entry->execArguments(), std::vector<std::string>{QString(odd).replace("%", "%%").toStdString()});
}

TEST_F(LoginItemTest, StatusReadsWhatIsOnDisk) {
  const struct {
    const char* name;
    QByteArray text;  // nothing: no file
    Status status;
  } cases[] = {
      {"no entry", {}, Status::notRegistered},
      {"ours", "[Desktop Entry]\nType=Application\nName=Dotaru\nExec=" + executable().toUtf8() + "\n", Status::enabled},
      {"switched off", "[Desktop Entry]\nType=Application\nExec=" + executable().toUtf8() + "\nHidden=true\n",
       Status::requiresApproval},
      {"off in GNOME", "[Desktop Entry]\nExec=" + executable().toUtf8() + "\nX-GNOME-Autostart-enabled=false\n",
       Status::requiresApproval},
      {"another program", "[Desktop Entry]\nType=Application\nExec=/usr/bin/other\n", Status::requiresApproval},
      {"broken", "garbage", Status::requiresApproval},
  };
  for (const auto& c : cases) {
    // Clears the previous case's file; on the first pass there is none, and the result is ignored.
    QFile::remove(entryPath());
    if (!c.text.isNull()) write(entryPath(), c.text);
    XdgLoginItem item(entryPath(), executable());
    // serviceStatus() gives the answer from disk before any refresh; status() is compared only
    // after refresh() has stored it.
    EXPECT_EQ(item.serviceStatus(), c.status) << c.name;
    item.refresh();
    EXPECT_EQ(item.status(), c.status) << c.name;
  }
}

TEST_F(LoginItemTest, AFailedChangeSaysSoAndTheNextAttemptClearsIt) {
  // Tests run as root: an autostart folder below a file is what cannot be written.
  write(root_.filePath("config"), "a file, not a folder");
  XdgLoginItem item(entryPath(), executable());

  item.setOpenAtLogin(true);
  EXPECT_EQ(item.errorMessage(), QString("Could not turn on Open at Login."));
  EXPECT_EQ(item.status(), Status::notRegistered);

  // With the blocking file gone, the same item can create the folder and succeed.
  ASSERT_TRUE(QFile::remove(root_.filePath("config")));
  // Created after the failure, so it counts only the signal for clearing the message.
  QSignalSpy errorChanges(&item, &XdgLoginItem::errorMessageChanged);
  item.setOpenAtLogin(true);
  EXPECT_FALSE(item.errorMessage());
  EXPECT_EQ(item.status(), Status::enabled);
  EXPECT_EQ(errorChanges.count(), 1);
}

TEST_F(LoginItemTest, AFailedTurnOffKeepsTheRealStatus) {
  XdgLoginItem item(entryPath(), executable());
  item.setOpenAtLogin(true);
  // Something that cannot be removed as a file sits where the entry goes.
  ASSERT_TRUE(QFile::remove(entryPath()));
  // A folder with something in it resists both file removal and removal as an empty folder.
  ASSERT_TRUE(QDir().mkpath(entryPath() + "/inside"));

  item.setOpenAtLogin(false);
  EXPECT_EQ(item.errorMessage(), QString("Could not turn off Open at Login."));
  EXPECT_NE(item.status(), Status::notRegistered);
}

TEST_F(LoginItemTest, TurningOffHidesASystemWideEntry) {
  // SetUp made root_/xdg the system configuration folder, so this entry counts as installed for
  // all users.
  write(root_.filePath("xdg/autostart/dotaru.desktop"),
        "[Desktop Entry]\nType=Application\nName=Dotaru\nExec=" + executable().toUtf8() + "\n");
  XdgLoginItem item(entryPath(), executable());
  item.refresh();
  EXPECT_EQ(item.status(), Status::enabled);

  item.setOpenAtLogin(false);
  EXPECT_FALSE(item.errorMessage());
  EXPECT_NE(item.status(), Status::enabled);
  // Turning off leaves the system entry in place and writes a user entry with Hidden set, which
  // overrides it.
  ASSERT_TRUE(DesktopEntry::read(entryPath().toStdString()));
  EXPECT_TRUE(DesktopEntry::read(entryPath().toStdString())->hidden());

  item.setOpenAtLogin(true);
  EXPECT_EQ(item.status(), Status::enabled);
}

TEST_F(LoginItemTest, AnUnchangedStatusTellsNobody) {
  XdgLoginItem item(entryPath(), executable());
  QSignalSpy statusChanges(&item, &XdgLoginItem::statusChanged);
  // A new item already holds notRegistered, so setting it again is no change; the refresh finds no
  // file and agrees.
  item.setStatus(Status::notRegistered);
  item.refresh();
  EXPECT_EQ(statusChanges.count(), 0);
  item.setStatus(Status::enabled);
  EXPECT_EQ(statusChanges.count(), 1);
}

}  // namespace
}  // namespace dotaru
