#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/xdg/DesktopEntryScan.h"

namespace dotaru {

// The applications of the desktop entries in the XDG applications folders: reads them all at
// start, then again about a second after any of the folders (or a folder that appears later)
// changes.
class InstalledAppsScanner : public QObject, public InstalledApps {
  Q_OBJECT

 public:
  static constexpr auto latency = std::chrono::seconds(1);

  // The applications folders of the session.
  explicit InstalledAppsScanner(QObject* parent = nullptr);
  // Any folders, in precedence order (tests).
  explicit InstalledAppsScanner(std::vector<std::string> applicationFolders, QObject* parent = nullptr);

  void start() override;
  const std::vector<AppEntry>& apps() const override { return apps_; }
  void onChange(Handler handler) override { handlers_.push_back(std::move(handler)); }

  const std::vector<std::string>& applicationFolders() const { return folders_; }
  // Files parsed so far (tests: an unchanged folder is not read again).
  std::size_t filesRead() const { return scan_.filesRead(); }

  // One scan, merged as published.
  static std::vector<AppEntry> installedApps(DesktopEntryScan& scan, const std::vector<std::string>& folders,
                                             DesktopEntryScan::Result* result = nullptr);

 signals:
  // After every scan, whether or not the list changed.
  void scanned();

 private:
  void rescan();
  void folderChanged();
  void watch(const DesktopEntryScan::Result& found);

  std::vector<std::string> folders_;
  DesktopEntryScan scan_;
  std::vector<AppEntry> apps_;
  std::vector<Handler> handlers_;
  QFileSystemWatcher watcher_;
  QTimer coalesce_;
  bool started_ = false;
};

}  // namespace dotaru
