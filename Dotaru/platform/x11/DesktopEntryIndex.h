#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dotaru {

// The installed applications' desktop entries, read once, for naming the window in front.
class DesktopEntryIndex {
 public:
  struct Entry {
    std::string id;  // desktop entry ID: "org.xfce.mousepad"
    std::string name;
    std::string startupWMClass;
    std::string executable;  // the file name of Exec's program
  };

  // Reads $XDG_DATA_HOME/applications and each $XDG_DATA_DIRS/*/applications.
  DesktopEntryIndex();
  explicit DesktopEntryIndex(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The entry of a window: its GTK application ID, then StartupWMClass, then WM_CLASS against
  // entry IDs, then the executable.
  const Entry* match(const std::string& gtkApplicationId, const std::string& wmInstance,
                     const std::string& wmClass, const std::string& executable) const;

  static std::vector<std::string> applicationDirs();

 private:
  std::vector<Entry> entries_;
};

}  // namespace dotaru
