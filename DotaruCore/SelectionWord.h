#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dotaru {

// Whether a selection in some application is one usable word, and what may be typed over it.
// canReplace says whether typing over the selection replaces exactly the selected text there.
namespace SelectionWord {

// The selection trimmed at both ends, when that is a valid typed word.
std::optional<std::string> word(std::string_view from);
// The selection unchanged, when it can be typed over and is a valid typed word with nothing to trim.
std::optional<std::string> replaceable(std::string_view selection, bool canReplace);
// What the user typed before the deasciifier changed the selection: its asciified form, under the
// conditions of replaceable and only when it differs.
std::optional<std::string> restoration(std::string_view selection, bool canReplace);

}  // namespace SelectionWord
}  // namespace dotaru
