/*
 * Walks the applications folders depth first and lets the first readable file for an entry ID
 * decide it. scan() calls scanFolder() for each folder in order, and scanFolder() asks
 * parsedFile() for each candidate, which calls parse() only when no result with an equal stamp is
 * at hand. Results used in this scan gather in a new map that replaces cache_ at the end. Whether
 * a TryExec program exists is worked out outside that cache, because it can change while the
 * desktop file does not.
 */
#include "Dotaru/xdg/DesktopEntryScan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "Dotaru/xdg/DesktopEntry.h"

namespace dotaru {
namespace {

constexpr int maxDepth = 8;  // symbolic links may loop

bool operator==(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

bool DesktopEntryScan::Stamp::operator==(const Stamp& o) const {
  // The change time catches an edit that keeps the size and puts the old modification time back.
  return device == o.device && inode == o.inode && size == o.size && modified == o.modified && changed == o.changed;
}

DesktopEntryScan::DesktopEntryScan(std::vector<std::string> locales) : locales_(std::move(locales)) {}

DesktopEntryScan::Result DesktopEntryScan::scan(const std::vector<std::string>& applicationFolders) {
  Result result;
  std::unordered_set<std::string> seen;  // entry IDs decided by an earlier file
  std::unordered_map<std::string, Cached> next;
  programs_.clear();
  for (const auto& folder : applicationFolders) scanFolder(folder, folder, 0, seen, result, next);
  cache_ = std::move(next);  // forget files that are gone
  return result;
}

void DesktopEntryScan::scanFolder(const std::string& root, const std::string& folder, int depth,
                                  std::unordered_set<std::string>& seen, Result& result,
                                  std::unordered_map<std::string, Cached>& next) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return;  // missing or unreadable: nothing there
  result.folders.push_back(folder);
  std::vector<std::string> subfolders;
  while (const dirent* item = readdir(dir.get())) {
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat info {};
    // stat() follows symbolic links, so a linked file or folder counts as its target, and a
    // dangling link is skipped.
    if (stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      // The applications folder itself is depth 0, so subfolders are read down to depth 8 and
      // anything deeper is left out.
      if (depth < maxDepth) subfolders.push_back(path);
      continue;
    }
    if (!S_ISREG(info.st_mode) || !name.ends_with(".desktop")) continue;
    // The ID comes from the path below root, not below folder: with root /usr/share/applications,
    // the file kde/foo.desktop keeps its kde/ part.
    const std::string id = DesktopEntry::entryId(std::string_view(path).substr(root.size() + 1));
    if (seen.contains(id)) continue;
    const Parsed& parsed = parsedFile(path, {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim}, next);
    // The ID stays open here, so a readable file in a later folder can still decide it.
    if (!parsed.readable) continue;
    // Claimed before the application test, so that an entry which yields no application still
    // blocks later files with its ID.
    seen.insert(id);
    result.files.push_back(path);
    if (!parsed.application) continue;
    const bool listed = parsed.shown && (parsed.tryExec.empty() || tryExecFound(parsed.tryExec));
    result.apps.push_back({id, parsed.name, path, parsed.startupWMClass, parsed.executable, listed});
  }
  // Closed before descending, so the recursion holds one open directory at a time.
  dir.reset();
  for (const auto& subfolder : subfolders) scanFolder(root, subfolder, depth + 1, seen, result, next);
}

const DesktopEntryScan::Parsed& DesktopEntryScan::parsedFile(const std::string& path, const Stamp& stamp,
                                                             std::unordered_map<std::string, Cached>& next) {
  // Looked up before cache_, whose strings may already have been moved out for this path during
  // this scan.
  if (const auto it = next.find(path); it != next.end() && it->second.stamp == stamp) return it->second.parsed;
  if (const auto it = cache_.find(path); it != cache_.end() && it->second.stamp == stamp)
    return next.insert_or_assign(path, std::move(it->second)).first->second.parsed;
  return next.insert_or_assign(path, Cached{stamp, parse(path)}).first->second.parsed;
}

DesktopEntryScan::Parsed DesktopEntryScan::parse(const std::string& path) {
  ++filesRead_;
  const auto entry = DesktopEntry::read(path);
  // This empty result is cached as well, so the file is not tried again until its stamp changes.
  if (!entry) return {};
  std::string name = entry->name(locales_);
  const bool shown = !entry->noDisplay() && !name.empty();
  return {.readable = true,
          .application = entry->type() == "Application" && !entry->hidden(),
          .shown = shown,
          .name = std::move(name),
          .tryExec = entry->tryExec(),
          .startupWMClass = entry->startupWMClass(),
          .executable = entry->executable()};
}

bool DesktopEntryScan::tryExecFound(const std::string& program) {
  const auto [it, inserted] = programs_.try_emplace(program, false);
  if (inserted) it->second = DesktopEntry::isExecutableOnPath(program);
  return it->second;
}

}  // namespace dotaru
