/*
 * Works out the smallest edit near the caret that turns old into replacement. It tries how much of
 * the text typed afterwards is already shown, longest first, and requires old directly before that
 * part. The shared beginning and end are then trimmed away, and capitals found in the replaced
 * range carry over to the new letters.
 */
#include "Dotaru/app/TextRewrite.h"

#include <vector>

#include "DotaruCore/Text.h"

namespace dotaru {
namespace {

using Scalars = std::vector<char32_t>;

// A letter whose upper case is not exactly one code point comes back unchanged.
char32_t capital(char32_t c) {
  std::string small, upper;
  text::appendUtf8(small, c);
  upper = text::upperTurkish(small);
  return text::scalars(upper).size() == 1 ? text::scalars(upper)[0] : c;
}

// Shown as typed, or as a capital the application made of it (English rules make I of i).
bool shownAs(char32_t shown, char32_t typed) {
  return shown == typed || shown == capital(typed) || (typed == U'i' && shown == U'I');
}

bool endsAt(const Scalars& shown, std::size_t end, const Scalars& part, std::size_t length) {
  if (end < length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (!shownAs(shown[end - length + i], part[i])) return false;
  return true;
}

}  // namespace

std::optional<TextRewrite::Edit> TextRewrite::plan(std::string_view shown, std::string_view old,
                                                   std::string_view replacement, std::string_view after) {
  const Scalars text = text::scalars(shown), was = text::scalars(old), becomes = text::scalars(replacement),
                behind = text::scalars(after);
  // The most the application may have taken in of what followed first: it cannot be ahead of it.
  for (std::size_t taken = behind.size() + 1; taken-- > 0;) {
    // Without this check the unsigned subtraction below would wrap around.
    if (taken > text.size()) continue;
    const std::size_t end = text.size() - taken;
    if (!endsAt(text, text.size(), behind, taken) || !endsAt(text, end, was, was.size())) continue;
    std::size_t prefix = 0, suffix = 0;
    while (prefix < was.size() && prefix < becomes.size() && was[prefix] == becomes[prefix]) ++prefix;
    // Stopping at the prefix keeps the two trims from overlapping when letters repeat.
    while (suffix < was.size() - prefix && suffix < becomes.size() - prefix &&
           was[was.size() - 1 - suffix] == becomes[becomes.size() - 1 - suffix])
      ++suffix;
    // Shown "Agac " with old "agac", replacement "ağaç" and after " x" matches at taken 1: end is
    // 4, prefix 1, suffix 0, so [1, 4) becomes "ğaç".
    const std::size_t start = end - was.size() + prefix, stop = end - suffix;
    Edit edit{static_cast<int>(start), static_cast<int>(stop), {}};
    for (std::size_t i = prefix; i < becomes.size() - suffix; ++i) {
      const std::size_t at = start + (i - prefix);
      // Past stop there is no replaced letter to compare with.
      const bool capitalised = at < stop && text[at] != was[i];
      text::appendUtf8(edit.text, capitalised ? capital(becomes[i]) : becomes[i]);
    }
    return edit;
  }
  return std::nullopt;
}

}  // namespace dotaru
