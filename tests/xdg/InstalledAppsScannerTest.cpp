/*
 * Checks which applications InstalledAppsScanner finds in folders of desktop entries, and how it
 * keeps up when they change. The fixture lays out three folders under a temporary root, the first
 * with the highest precedence. start() scans at once, so its result can be read right after it;
 * later changes come through the event loop, and a test has to wait for the scanned signal before
 * it reads the list again.
 */
#include "Dotaru/xdg/InstalledAppsScanner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


namespace dotaru {
namespace {

// The name serves as the command too. The extra lines are put after it in the same group and must
// bring their own line ends.
std::string app(const std::string& name, const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name + "\n" + extra;
}

// A user folder and two system folders, in XDG precedence order.
class InstalledAppsScannerTest : public testing::Test {
 protected:
  // Only gives the path. The folder does not exist until write() puts something into it.
  std::string folder(int i) const { return root_.filePath(QString("data%1/applications").arg(i)).toStdString(); }
  std::vector<std::string> folders() const { return {folder(0), folder(1), folder(2)}; }

  void write(int i, const std::string& relative, const std::string& text) {
    const QString path = QString::fromStdString(folder(i) + "/" + relative);
    // Creates the missing folders on the way, for a relative path such as kde/org.kde.kate.desktop
    // too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opening for writing empties an existing file, so a second write() replaces the entry in
    // place. The file is closed, and its content written out, when the function returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  // The applications to list, sorted.
  static std::vector<std::string> listedIDs(const InstalledAppsScanner& scanner) {
    std::vector<std::string> ids;
    for (const auto& entry : scanner.apps())
      if (entry.listed) ids.push_back(entry.bundleID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Finds kept entries whether or not they are to be listed; null means the scanner dropped the id
  // or never had it. Ask again after a scan instead of holding on to the pointer.
  static const AppEntry* installed(const InstalledAppsScanner& scanner, const std::string& id) {
    for (const auto& entry : scanner.apps())
      if (entry.bundleID == id) return &entry;
    return nullptr;
  }

  // Waits for the scan after a change (one second of coalescing, plus slack).
  bool waitForScan(InstalledAppsScanner& scanner) {
    // The spy counts only from here on. That is enough after a write(), as the scanner notices the
    // change only once the event loop runs, inside wait(). False means that no scan came within
    // five seconds.
    QSignalSpy spy(&scanner, &InstalledAppsScanner::scanned);
    return spy.wait(5000);
  }

  QTemporaryDir root_;
};

TEST_F(InstalledAppsScannerTest, KeepsTheApplicationsAndMarksThoseToList) {
  // The three outcomes: not in apps() at all, there with listed false, or there with listed true.
  enum Kept { no, unlisted, listed };
  // NoDisplay, a missing TryExec program or a missing name only unlist an application, while
  // Hidden, another type, an unreadable entry or another file ending drop it. The program in Exec
  // need not exist. The literal of the broken case is split after its first byte because the hex
  // escape would otherwise take the E of ELF as a digit.
  const struct {
    const char* file;
    const char* id;
    std::string text;
    Kept kept;
  } cases[] = {
      {"gedit.desktop", "gedit", app("Text Editor", "Icon=gedit\n"), listed},
      {"hidden.desktop", "hidden", app("Hidden", "Hidden=true\n"), no},
      {"nodisplay.desktop", "nodisplay", app("No Display", "NoDisplay=true\n"), unlisted},
      {"link.desktop", "link", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n", no},
      {"tryexec-missing.desktop", "tryexec-missing", app("Missing", "TryExec=no-such-program-dotaru\n"), unlisted},
      {"tryexec-found.desktop", "tryexec-found", app("Shell", "TryExec=sh\n"), listed},
      {"broken.desktop", "broken", "\x7f" "ELF\x02\x01\x01\xff\xfe garbage", no},
      {"nameless.desktop", "nameless", "[Desktop Entry]\nType=Application\nExec=x\n", unlisted},
      {"notes.txt", "notes.txt", app("Not a desktop file"), no},
      {"kde/org.kde.kate.desktop", "kde-org.kde.kate", app("Kate"), listed},
  };
  for (const auto& c : cases) write(2, c.file, c.text);
  InstalledAppsScanner scanner(folders());
  scanner.start();

  for (const auto& c : cases) {
    const AppEntry* entry = installed(scanner, c.id);
    // A null entry maps to no, otherwise the entry's own flag picks between listed and unlisted.
    EXPECT_EQ(entry ? entry->listed ? listed : unlisted : no, c.kept) << c.file;
  }
  const AppEntry* gedit = installed(scanner, "gedit");
  ASSERT_TRUE(gedit);
  EXPECT_EQ(gedit->name, "Text Editor");
  EXPECT_EQ(gedit->path, folder(2) + "/gedit.desktop");
}

TEST_F(InstalledAppsScannerTest, KeepsWhatNamesTheWindows) {
  write(1, "org.example.Viewer.desktop",
        "[Desktop Entry]\nType = Application\nName = Viewer\nExec = env GDK_BACKEND=x11 \"/opt/My Viewer/view-bin\" %U\n"
        "StartupWMClass = ViewerMain\n");
  InstalledAppsScanner scanner(folders());
  scanner.start();

  const AppEntry* viewer = installed(scanner, "org.example.Viewer");
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->startupWMClass, "ViewerMain");
  // Neither env with its assignment nor the folder with a space in its name ends up in the
  // executable.
  EXPECT_EQ(viewer->executable, "view-bin");
  EXPECT_TRUE(viewer->listed);
}

TEST_F(InstalledAppsScannerTest, TheFirstFolderDecidesForAnId) {
  write(0, "renamed.desktop", app("My Name"));
  write(2, "renamed.desktop", app("System Name"));
  // A hidden entry in an earlier folder removes the id altogether; the scanner does not go on to
  // the system's entry.
  write(0, "removed.desktop", app("Removed", "Hidden=true\n"));
  write(2, "removed.desktop", app("Removed"));
  write(1, "both.desktop", app("From data1"));
  write(2, "both.desktop", app("From data2"));
  // A file that cannot be parsed does not claim its id, so the next folder's entry is used.
  write(0, "broken-override.desktop", "not a desktop entry");
  write(1, "broken-override.desktop", app("Still There"));
  InstalledAppsScanner scanner(folders());
  scanner.start();

  EXPECT_EQ(listedIDs(scanner), (std::vector<std::string>{"both", "broken-override", "renamed"}));
  EXPECT_FALSE(installed(scanner, "removed"));
  EXPECT_EQ(installed(scanner, "renamed")->name, "My Name");
  EXPECT_EQ(installed(scanner, "renamed")->path, folder(0) + "/renamed.desktop");
  EXPECT_EQ(installed(scanner, "both")->name, "From data1");
}

TEST_F(InstalledAppsScannerTest, FollowsEntriesAddedAndRemovedWhileRunning) {
  write(2, "first.desktop", app("First"));
  InstalledAppsScanner scanner(folders());
  int changes = 0;
  // Subscribed before start(), so the first scan is counted as change number 1.
  scanner.onChange([&] { ++changes; });
  scanner.start();
  ASSERT_EQ(listedIDs(scanner), (std::vector<std::string>{"first"}));
  EXPECT_EQ(changes, 1);

  write(1, "second.desktop", app("Second"));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(listedIDs(scanner), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(changes, 2);

  ASSERT_TRUE(QFile::remove(QString::fromStdString(folder(2) + "/first.desktop")));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(listedIDs(scanner), (std::vector<std::string>{"second"}));

  // An override written later, in a subfolder created later, hides the system's entry.
  write(0, "sub/hide.desktop", app("Hidden", "NoDisplay=true\n"));
  write(1, "sub-hide.desktop", app("Shown"));
  ASSERT_TRUE(waitForScan(scanner));
  EXPECT_EQ(listedIDs(scanner), (std::vector<std::string>{"second"}));
}

TEST_F(InstalledAppsScannerTest, WatchesAFolderCreatedLater) {
  InstalledAppsScanner scanner(folders());  // none of the folders exists yet
  scanner.start();
  EXPECT_TRUE(scanner.apps().empty());

  write(0, "late.desktop", app("Late"));  // creates data0/ and data0/applications/ too
  ASSERT_TRUE(waitForScan(scanner));
  if (listedIDs(scanner).empty()) {
    ASSERT_TRUE(waitForScan(scanner));  // a slow machine may see the folder and its file apart
  }
  EXPECT_EQ(listedIDs(scanner), (std::vector<std::string>{"late"}));
}

TEST_F(InstalledAppsScannerTest, CoalescesABurstAndRereadsNothingUnchanged) {
  for (int i = 0; i < 20; ++i) write(0, "app" + std::to_string(i) + ".desktop", app("App " + std::to_string(i)));
  InstalledAppsScanner scanner(folders());
  scanner.start();
  int changes = 0;
  // Subscribed after start(), so the first scan is not counted and changes begins at 0.
  scanner.onChange([&] { ++changes; });
  QSignalSpy scans(&scanner, &InstalledAppsScanner::scanned);
  // Taken as a baseline: the checks below look at how many more files were read, not at the total.
  const std::size_t readBefore = scanner.filesRead();

  for (int i = 0; i < 5; ++i) write(0, "unrelated" + std::to_string(i) + ".txt", "x");
  ASSERT_TRUE(scans.wait(5000));
  // Longer than the one second of coalescing, so a second scan for the same burst would show up in
  // the count.
  QTest::qWait(1500);
  EXPECT_EQ(scans.count(), 1);  // five changes, one scan
  // The new text files are not opened, and the entries already known are not read again.
  EXPECT_EQ(scanner.filesRead(), readBefore);
  EXPECT_EQ(changes, 0);  // the same list again: nobody told

  write(0, "app3.desktop", app("Renamed"));  // in place, as an editor may save it
  ASSERT_TRUE(waitForScan(scanner));
  // Of the twenty entries only the rewritten one is read again.
  EXPECT_EQ(scanner.filesRead(), readBefore + 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(installed(scanner, "app3")->name, "Renamed");
}

}  // namespace
}  // namespace dotaru
