#include "Dotaru/xdg/InstalledAppsScanner.h"

#include <algorithm>
#include <filesystem>

#include <QSet>

#include "Dotaru/xdg/DesktopEntry.h"
#include "Dotaru/xdg/XdgDirs.h"
#include "DotaruCore/AppCatalog.h"

namespace dotaru {
namespace {

// The nearest folder that exists at or above path: where a folder created later will appear.
QString existingAncestor(const std::string& path) {
  std::filesystem::path p(path);
  std::error_code error;
  while (p.has_relative_path() && !std::filesystem::is_directory(p, error)) p = p.parent_path();
  return QString::fromStdString(p.string());
}

}  // namespace

InstalledAppsScanner::InstalledAppsScanner(AppModel& model, QObject* parent)
    : InstalledAppsScanner(model, XdgDirs::applicationFolders(), DOTARU_APP_ID, parent) {}

InstalledAppsScanner::InstalledAppsScanner(AppModel& model, std::vector<std::string> applicationFolders,
                                           std::string ownID, QObject* parent)
    : QObject(parent),
      model_(model),
      folders_(std::move(applicationFolders)),
      ownID_(std::move(ownID)),
      scan_(DesktopEntry::currentLocales()) {
  coalesce_.setSingleShot(true);
  coalesce_.setInterval(latency);
  connect(&coalesce_, &QTimer::timeout, this, &InstalledAppsScanner::rescan);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &InstalledAppsScanner::folderChanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &InstalledAppsScanner::folderChanged);
}

void InstalledAppsScanner::start() {
  if (started_) return;
  started_ = true;
  rescan();
}

std::vector<AppEntry> InstalledAppsScanner::installedApps(DesktopEntryScan& scan, const std::vector<std::string>& folders,
                                                          const std::string& ownID,
                                                          DesktopEntryScan::Result* listed) {
  auto result = scan.scan(folders);
  auto apps = AppCatalog::merge(result.apps);
  std::erase_if(apps, [&](const AppEntry& app) { return app.bundleID == ownID; });
  if (listed) *listed = std::move(result);
  return apps;
}

void InstalledAppsScanner::rescan() {
  DesktopEntryScan::Result listed;
  model_.setInstalled(installedApps(scan_, folders_, ownID_, &listed));
  watch(listed);
  emit scanned();
}

void InstalledAppsScanner::folderChanged() {
  // The first change starts the clock; later ones within the second ride along.
  if (!coalesce_.isActive()) coalesce_.start();
}

void InstalledAppsScanner::watch(const DesktopEntryScan::Result& listed) {
  QSet<QString> wanted;
  for (const auto& folder : listed.folders) wanted.insert(QString::fromStdString(folder));
  for (const auto& folder : folders_) wanted.insert(existingAncestor(folder));
  // A folder hears of files added, removed and renamed over, not of a file edited in place. Package
  // managers rename; people edit their own entries in place: watch the user's files themselves.
  const std::string userFolder = folders_.empty() ? std::string() : folders_.front() + "/";
  for (const auto& file : listed.files)
    if (!userFolder.empty() && file.starts_with(userFolder)) wanted.insert(QString::fromStdString(file));
  QStringList gone;
  for (const auto& path : watcher_.directories() + watcher_.files())
    if (!wanted.remove(path)) gone.append(path);
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  if (!wanted.isEmpty()) watcher_.addPaths(QStringList(wanted.begin(), wanted.end()));
}

}  // namespace dotaru
