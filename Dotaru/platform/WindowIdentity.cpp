/*
 * Finds the desktop entry a window belongs to by trying one comparison after another, where the
 * first one with a match decides. The result points into the caller's vector, so it lasts only
 * until that vector changes.
 */
#include "Dotaru/platform/WindowIdentity.h"

#include <cctype>

namespace dotaru {
namespace {

std::string lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

template <typename Matches>
const AppEntry* first(const std::vector<AppEntry>& apps, Matches matches) {
  const AppEntry* unlisted = nullptr;
  for (const AppEntry& app : apps) {
    if (!matches(app)) continue;
    if (app.listed) return &app;
    // Remembered, but the loop goes on: a listed match further along still wins.
    if (!unlisted) unlisted = &app;
  }
  return unlisted;
}

}  // namespace

const AppEntry* WindowIdentity::findApp(const std::vector<AppEntry>& apps) const {
  if (!gtkApplicationId.empty())
    if (auto* app = first(apps, [&](const AppEntry& a) { return a.bundleID == gtkApplicationId; })) return app;
  for (const std::string& name : {wmClass, wmInstance}) {
    // An empty name would equal the empty startupWMClass of an unrelated entry.
    if (name.empty()) continue;
    if (auto* app = first(apps, [&](const AppEntry& a) { return a.startupWMClass == name; })) return app;
  }
  for (const std::string& name : {lower(wmInstance), lower(wmClass)}) {
    if (name.empty()) continue;
    // "mousepad" finds "org.xfce.mousepad" as well as "mousepad"
    if (auto* app = first(apps, [&](const AppEntry& a) {
          const std::string id = lower(a.bundleID);
          // The dot keeps the match to a whole last part: "pad" does not find "org.xfce.mousepad".
          return id == name || id.ends_with("." + name) || lower(a.startupWMClass) == name;
        }))
      return app;
  }
  if (!executable.empty())
    if (auto* app = first(apps, [&](const AppEntry& a) { return a.executable == executable; })) return app;
  return nullptr;
}

}  // namespace dotaru
