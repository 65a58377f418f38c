#include "Dotaru/xdg/InstalledAppsScanner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "DotaruCore/MemoryStore.h"
#include "DotaruCore/Settings.h"

namespace dotaru {
namespace {

std::string app(const std::string& name, const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name + "\n" + extra;
}

// A user folder and two system folders, in XDG precedence order.
class InstalledAppsScannerTest : public testing::Test {
 protected:
  InstalledAppsScannerTest() : settings_(store_), model_(settings_) {}

  std::string folder(int i) const { return root_.filePath(QString("data%1/applications").arg(i)).toStdString(); }
  std::vector<std::string> folders() const { return {folder(0), folder(1), folder(2)}; }

  void write(int i, const std::string& relative, const std::string& text) {
    const QString path = QString::fromStdString(folder(i) + "/" + relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  std::vector<std::string> installedIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : model_.installed()) ids.push_back(entry.bundleID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  const AppEntry* installed(const std::string& id) const {
    for (const auto& entry : model_.installed())
      if (entry.bundleID == id) return &entry;
    return nullptr;
  }

  // Waits for the scan after a change (one second of coalescing, plus slack).
  bool waitForScan(InstalledAppsScanner& scanner) {
    QSignalSpy spy(&scanner, &InstalledAppsScanner::scanned);
    return spy.wait(5000);
  }

  QTemporaryDir root_;
  MemoryStore store_;
  Settings settings_;
  AppModel model_;
};

TEST_F(InstalledAppsScannerTest, ListsOnlyTheApplicationsToShow) {
  const struct {
    const char* file;
    std::string text;
    bool listed;
  } cases[] = {
      {"gedit.desktop", app("Text Editor", "Icon=gedit\n"), true},
      {"hidden.desktop", app("Hidden", "Hidden=true\n"), false},
      {"nodisplay.desktop", app("No Display", "NoDisplay=true\n"), false},
      {"link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n", false},
      {"tryexec-missing.desktop", app("Missing", "TryExec=no-such-program-dotaru\n"), false},
      {"tryexec-found.desktop", app("Shell", "TryExec=sh\n"), true},
      {"broken.desktop", "\x7f" "ELF\x02\x01\x01\xff\xfe garbage", false},
      {"nameless.desktop", "[Desktop Entry]\nType=Application\nExec=x\n", false},
      {"notes.txt", app("Not a desktop file"), false},
      {"kde/org.kde.kate.desktop", app("Kate"), true},
      {"dotaru.desktop", app("Dotaru"), false},
  };
  for (const auto& c : cases) write(2, c.file, c.text);
  InstalledAppsScanner scanner(model_, folders(), "dotaru");
  scanner.start();

  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"gedit", "kde-org.kde.kate", "tryexec-found"}));
  const AppEntry* gedit = installed("gedit");
  ASSERT_TRUE(gedit);
  EXPECT_EQ(gedit->name, "Text Editor");
  EXPECT_EQ(gedit->path, folder(2) + "/gedit.desktop");
}

TEST_F(InstalledAppsScannerTest, TheFirstFolderDecidesForAnId) {
  write(0, "renamed.desktop", app("My Name"));
  write(2, "renamed.desktop", app("System Name"));
  write(0, "removed.desktop", app("Removed", "Hidden=true\n"));
  write(2, "removed.desktop", app("Removed"));
  write(1, "both.desktop", app("From data1"));
  write(2, "both.desktop", app("From data2"));
  write(0, "broken-override.desktop", "not a desktop entry");
  write(1, "broken-override.desktop", app("Still There"));
  InstalledAppsScanner scanner(model_, folders(), "dotaru");
  scanner.start();

  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"both", "broken-override", "renamed"}));
  EXPECT_EQ(installed("renamed")->name, "My Name");
  EXPECT_EQ(installed("renamed")->path, folder(0) + "/renamed.desktop");
  EXPECT_EQ(installed("both")->name, "From data1");
}

TEST_F(InstalledAppsScannerTest, FollowsEntriesAddedAndRemovedWhileRunning) {
  write(2, "first.desktop", app("First"));
  InstalledAppsScanner scanner(model_, folders(), "dotaru");
  scanner.start();
  ASSERT_EQ(installedIDs(), (std::vector<std::string>{"first"}));

  write(1, "second.desktop", app("Second"));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"first", "second"}));

  ASSERT_TRUE(QFile::remove(QString::fromStdString(folder(2) + "/first.desktop")));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"second"}));

  // An override written later, in a subfolder created later, hides the system's entry.
  write(0, "sub/hide.desktop", app("Hidden", "NoDisplay=true\n"));
  write(1, "sub-hide.desktop", app("Shown"));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"second"}));
}

TEST_F(InstalledAppsScannerTest, WatchesAFolderCreatedLater) {
  InstalledAppsScanner scanner(model_, folders(), "dotaru");  // none of the folders exists yet
  scanner.start();
  EXPECT_TRUE(model_.installed().empty());

  write(0, "late.desktop", app("Late"));  // creates data0/ and data0/applications/ too
  ASSERT_TRUE(waitForScan(scanner));
  if (installedIDs().empty()) {
    ASSERT_TRUE(waitForScan(scanner));  // a slow machine may see the folder and its file apart
  }
  EXPECT_EQ(installedIDs(), (std::vector<std::string>{"late"}));
}

TEST_F(InstalledAppsScannerTest, CoalescesABurstAndRereadsNothingUnchanged) {
  for (int i = 0; i < 20; ++i) write(0, "app" + std::to_string(i) + ".desktop", app("App " + std::to_string(i)));
  InstalledAppsScanner scanner(model_, folders(), "dotaru");
  scanner.start();
  QSignalSpy changes(&model_, &AppModel::installedChanged);
  QSignalSpy scans(&scanner, &InstalledAppsScanner::scanned);
  const std::size_t readBefore = scanner.filesRead();

  for (int i = 0; i < 5; ++i) write(0, "unrelated" + std::to_string(i) + ".txt", "x");
  ASSERT_TRUE(scans.wait(5000));
  QTest::qWait(1500);
  EXPECT_EQ(scans.count(), 1);  // five changes, one scan
  EXPECT_EQ(scanner.filesRead(), readBefore);
  EXPECT_EQ(changes.count(), 0);  // the same list again: nobody told

  write(0, "app3.desktop", app("Renamed"));  // in place, as an editor may save it
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(scanner.filesRead(), readBefore + 1);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(installed("app3")->name, "Renamed");
}

}  // namespace
}  // namespace dotaru
