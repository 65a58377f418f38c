#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DotaruCore/AppEntry.h"

namespace dotaru {

// Lists the applications of the desktop entries under a list of applications folders. Files
// unchanged since the previous scan (same inode, size and times) are not read again.
class DesktopEntryScan {
 public:
  struct Result {
    std::vector<AppEntry> apps;        // in folder precedence, one per entry ID; unlisted ones too
    std::vector<std::string> folders;  // every folder listed, subfolders included
    std::vector<std::string> files;    // every desktop file that decided an entry ID
  };

  explicit DesktopEntryScan(std::vector<std::string> locales);

  // folders in precedence order: for an entry ID, the first folder's file decides, even when it
  // removes the application (Hidden) or keeps it out of lists (NoDisplay). A file that cannot be
  // read is passed over.
  Result scan(const std::vector<std::string>& applicationFolders);

  // Files parsed so far.
  std::size_t filesRead() const { return filesRead_; }

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& o) const;
  };
  struct Parsed {
    bool readable = false;
    bool application = false;  // Type=Application, not Hidden
    bool shown = false;        // not NoDisplay, and named
    std::string name;
    std::string tryExec;
    std::string startupWMClass;
    std::string executable;
  };
  struct Cached {
    Stamp stamp;
    Parsed parsed;
  };

  void scanFolder(const std::string& root, const std::string& folder, int depth,
                  std::unordered_set<std::string>& seen, Result& result,
                  std::unordered_map<std::string, Cached>& next);
  const Parsed& parsedFile(const std::string& path, const Stamp& stamp, std::unordered_map<std::string, Cached>& next);
  Parsed parse(const std::string& path);
  bool tryExecFound(const std::string& program);

  std::vector<std::string> locales_;
  std::unordered_map<std::string, Cached> cache_;
  std::unordered_map<std::string, bool> programs_;  // TryExec answers, for one scan
  std::size_t filesRead_ = 0;
};

}  // namespace dotaru
