#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "DotaruCore/AppEntry.h"
#include "DotaruCore/AppRow.h"

namespace dotaru {

// Turns the installed applications and the enabled ones into the rows of the Apps list.
// Orders and search follow the Turkish locale whatever the user's own language is.
namespace AppCatalog {

// One entry per desktop entry ID (the entry's bundleID): the first one given, as the
// application folders are listed in order of precedence, where an earlier folder's entry hides
// a later one's. Entries without an ID are dropped. Sorted by path in plain scalar order.
std::vector<AppEntry> merge(const std::vector<AppEntry>& entries);

// Enabled rows first, then the other installed applications, each group sorted by name
// ignoring case; only names that contain the query, ignoring case and accents, unless the
// query is empty. enabled maps desktop entry IDs to the names stored when they were enabled.
std::vector<AppRow> rows(const std::vector<AppEntry>& installed, const std::map<std::string, std::string>& enabled,
                         std::string_view query);

}  // namespace AppCatalog
}  // namespace dotaru
