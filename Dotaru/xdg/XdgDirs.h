#pragma once

#include <string>
#include <vector>

namespace dotaru {

// The folders of the XDG base directory rules that Dotaru reads.
namespace XdgDirs {

// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS/applications, with the usual defaults
// (~/.local/share; /usr/local/share:/usr/share). Relative values are ignored, repeats dropped.
std::vector<std::string> applicationFolders();

}  // namespace XdgDirs
}  // namespace dotaru
