/*
 * Reads the desktop entries of the search path into memory once, then matches windows against
 * them. The constructor walks the directories in order of precedence, derives an ID from each
 * file's path and keeps the visible applications, named in the user's language where possible.
 * match does no file access; it tries the window's clues from the most to the least specific, and
 * among equal matches the entry read first wins.
 */
#include "Dotaru/platform/x11/DesktopEntryIndex.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace dotaru {
namespace fs = std::filesystem;
namespace {

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char of a UTF-8 name can have,
  // hence the cast.
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The language of the entry's Name[...] wanted by the user: "tr_TR.UTF-8" -> {"tr_TR", "tr"}.
std::vector<std::string> localeKeys() {
  const char* value = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if ((value = std::getenv(name)) && *value) break;
  std::string locale = value ? value : "";
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> keys{"Name[" + locale + "]"};
  if (auto underscore = locale.find('_'); underscore != std::string::npos)
    keys.push_back("Name[" + locale.substr(0, underscore) + "]");
  return keys;
}

std::optional<DesktopEntryIndex::Entry> readEntry(const fs::path& file, std::string id,
                                                  const std::vector<std::string>& nameKeys) {
  std::ifstream in(file);
  std::string line, group, localName;
  DesktopEntryIndex::Entry entry{std::move(id), {}, {}, {}};
  bool hidden = false, application = false;
  while (std::getline(in, line)) {
    if (line.starts_with('[')) {
      group = line;
      continue;
    }
    // Other groups, such as those of desktop actions, have Name and Exec keys too, which must not
    // replace the application's own.
    if (group != "[Desktop Entry]") continue;
    auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    auto key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "Name") entry.name = value;
    else if (!nameKeys.empty() && key == nameKeys[0]) localName = value;
    else if (nameKeys.size() > 1 && key == nameKeys[1] && localName.empty()) localName = value;
    else if (key == "StartupWMClass") entry.startupWMClass = value;
    else if (key == "Hidden") hidden = value == "true";
    else if (key == "Type") application = value == "Application";
    else if (key == "Exec" || (key == "TryExec" && entry.executable.empty())) {
      std::istringstream words(value);
      std::string program;
      words >> program;
      if (program == "env")  // "env VAR=x program"
        while (words >> program && program.find('=') != std::string::npos) {}
      entry.executable = fs::path(program).filename().string();
    }
  }
  if (hidden || !application) return std::nullopt;
  if (!localName.empty()) entry.name = localName;
  return entry;
}

}  // namespace

std::vector<std::string> DesktopEntryIndex::applicationDirs() {
  std::vector<std::string> dirs;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome && *dataHome) dirs.push_back(std::string(dataHome) + "/applications");
  else if (home) dirs.push_back(std::string(home) + "/.local/share/applications");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  // An unset or empty variable falls back to the standard directories, those under /usr/local
  // first.
  std::istringstream list(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) dirs.push_back(dir + "/applications");
  return dirs;
}

DesktopEntryIndex::DesktopEntryIndex() {
  auto nameKeys = localeKeys();
  std::set<std::string> seen;  // an ID found earlier in the search path wins
  for (auto& dir : applicationDirs()) {
    std::error_code error;
    // A directory that does not exist sets error, so the loop is skipped and the next directory is
    // tried.
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (it->path().extension() != ".desktop") continue;
      auto id = fs::relative(it->path(), dir, error).replace_extension().string();
      // A subfolder becomes part of the ID: "kde/foo.desktop" gives "kde-foo".
      std::replace(id.begin(), id.end(), '/', '-');
      // The ID is noted before the file is read, so an entry with Hidden=true in the user's
      // directory also masks the system's entry of that ID.
      if (!seen.insert(id).second) continue;
      if (auto entry = readEntry(it->path(), id, nameKeys)) entries_.push_back(std::move(*entry));
    }
  }
}

const DesktopEntryIndex::Entry* DesktopEntryIndex::match(const std::string& gtkApplicationId,
                                                         const std::string& wmInstance,
                                                         const std::string& wmClass,
                                                         const std::string& executable) const {
  // The pointer leads into entries_ and is valid no longer than the index itself.
  auto find = [&](auto&& matches) -> const Entry* {
    for (auto& entry : entries_)
      if (matches(entry)) return &entry;
    return nullptr;
  };
  if (!gtkApplicationId.empty())
    if (auto* entry = find([&](auto& e) { return e.id == gtkApplicationId; })) return entry;
  // The exact comparison runs over both names before any loose one, so a declared StartupWMClass
  // wins over a mere likeness of IDs.
  for (auto& name : {wmClass, wmInstance}) {
    if (name.empty()) continue;
    if (auto* entry = find([&](auto& e) { return e.startupWMClass == name; })) return entry;
  }
  for (auto& name : {lower(wmInstance), lower(wmClass)}) {
    if (name.empty()) continue;
    // "mousepad" finds "org.xfce.mousepad" as well as "mousepad"
    if (auto* entry = find([&](auto& e) {
          auto id = lower(e.id);
          // The dot keeps the match to a whole last part: "pad" does not find "org.xfce.mousepad".
          return id == name || id.ends_with("." + name) || lower(e.startupWMClass) == name;
        }))
      return entry;
  }
  // The weakest clue comes last, as several entries can start the same program, an interpreter for
  // instance.
  if (!executable.empty())
    if (auto* entry = find([&](auto& e) { return e.executable == executable; })) return entry;
  return nullptr;
}

}  // namespace dotaru
