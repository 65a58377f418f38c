/*
 * Builds the ordered list of applications folders from the environment, with the user's data
 * folder ahead of the system ones.
 */
#include "Dotaru/xdg/XdgDirs.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace dotaru::XdgDirs {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::vector<std::string> applicationFolders() {
  std::vector<std::string> folders;
  // Relative values are invalid and ignored, as the base directory rules ask.
  std::string dataHome = env("XDG_DATA_HOME");
  if (!dataHome.starts_with('/')) dataHome = env("HOME") + "/.local/share";
  folders.push_back(dataHome + "/applications");
  std::string dataDirs = env("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  std::set<std::string> seen{folders.front()};
  // A value of "/opt/share/:data" gives /opt/share/applications; the relative part "data" is
  // dropped.
  for (std::size_t begin = 0; begin <= dataDirs.size();) {
    // Without a further colon find() returns npos, which min() cuts to the length; begin then
    // passes the end and the loop stops.
    std::size_t end = std::min(dataDirs.find(':', begin), dataDirs.size());
    std::string dir = dataDirs.substr(begin, end - begin);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.starts_with('/') && seen.insert(dir + "/applications").second) folders.push_back(dir + "/applications");
    begin = end + 1;
  }
  return folders;
}

}  // namespace dotaru::XdgDirs
