#pragma once

#include <string>
#include <vector>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/AppsScanner.h"
#include "Dotaru/xdg/DesktopEntryScan.h"

namespace dotaru {

// Keeps the model's installed applications in step with the desktop entries of the XDG
// applications folders: reads them all at start, then again about a second after any of the
// folders (or a folder that appears later) changes.
class InstalledAppsScanner : public QObject, public AppsScanner {
  Q_OBJECT

 public:
  static constexpr auto latency = std::chrono::seconds(1);

  // The applications folders of the session; Dotaru's own entry is left out.
  explicit InstalledAppsScanner(AppModel& model, QObject* parent = nullptr);
  // Any folders in precedence order, any own entry ID (tests).
  InstalledAppsScanner(AppModel& model, std::vector<std::string> applicationFolders, std::string ownID,
                       QObject* parent = nullptr);

  void start() override;

  const std::vector<std::string>& applicationFolders() const { return folders_; }
  // Files parsed so far (tests: an unchanged folder is not read again).
  std::size_t filesRead() const { return scan_.filesRead(); }

  // One scan, merged and without ownID, as published.
  static std::vector<AppEntry> installedApps(DesktopEntryScan& scan, const std::vector<std::string>& folders,
                                             const std::string& ownID, DesktopEntryScan::Result* listed = nullptr);

 signals:
  // After every scan, whether or not the list changed.
  void scanned();

 private:
  void rescan();
  void folderChanged();
  void watch(const DesktopEntryScan::Result& listed);

  AppModel& model_;
  std::vector<std::string> folders_;
  std::string ownID_;
  DesktopEntryScan scan_;
  QFileSystemWatcher watcher_;
  QTimer coalesce_;
  bool started_ = false;
};

}  // namespace dotaru
