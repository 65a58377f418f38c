#include "Dotaru/xdg/InstalledAppsScanner.h"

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

InstalledAppsScanner::InstalledAppsScanner(QObject* parent)
    : InstalledAppsScanner(XdgDirs::applicationFolders(), parent) {}

InstalledAppsScanner::InstalledAppsScanner(std::vector<std::string> applicationFolders, QObject* parent)
    : QObject(parent), folders_(std::move(applicationFolders)), scan_(DesktopEntry::currentLocales()) {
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
                                                          DesktopEntryScan::Result* result) {
  auto found = scan.scan(folders);
  auto apps = AppCatalog::merge(found.apps);
  if (result) *result = std::move(found);
  return apps;
}

void InstalledAppsScanner::rescan() {
  DesktopEntryScan::Result found;
  auto apps = installedApps(scan_, folders_, &found);
  watch(found);
  if (apps != apps_) {
    apps_ = std::move(apps);
    for (const auto& handler : handlers_) handler();
  }
  emit scanned();
}

void InstalledAppsScanner::folderChanged() {
  // The first change starts the clock; later ones within the second ride along.
  if (!coalesce_.isActive()) coalesce_.start();
}

void InstalledAppsScanner::watch(const DesktopEntryScan::Result& found) {
  QSet<QString> wanted;
  for (const auto& folder : found.folders) wanted.insert(QString::fromStdString(folder));
  for (const auto& folder : folders_) wanted.insert(existingAncestor(folder));
  // A folder hears of files added, removed and renamed over, not of a file edited in place. Package
  // managers rename; people edit their own entries in place: watch the user's files themselves.
  const std::string userFolder = folders_.empty() ? std::string() : folders_.front() + "/";
  for (const auto& file : found.files)
    if (!userFolder.empty() && file.starts_with(userFolder)) wanted.insert(QString::fromStdString(file));
  QStringList gone;
  for (const auto& path : watcher_.directories() + watcher_.files())
    if (!wanted.remove(path)) gone.append(path);
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  if (!wanted.isEmpty()) watcher_.addPaths(QStringList(wanted.begin(), wanted.end()));
}

}  // namespace dotaru
