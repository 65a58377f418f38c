#include "Dotaru/app/RewriteInFlight.h"

#include <algorithm>
#include <vector>

#include "DotaruCore/TapPlanner.h"
#include "DotaruCore/Text.h"

namespace dotaru {

RewriteInFlight::RewriteInFlight(int deleteCount, std::string typed, Clock::time_point postedAt)
    : meant_(std::move(typed)),
      backspacesLeft_(deleteCount),
      bytesLeft_(meant_.size()),
      oldShown_(deleteCount),
      postedAt_(postedAt) {}

void RewriteInFlight::ownKey(bool backspace, std::string_view characters, bool delivered) {
  if (!delivered) disturbed_ = true;  // what is shown lacks it
  if (backspace) {
    backspacesLeft_ = std::max(0, backspacesLeft_ - 1);
    if (!delivered) return;
    if (!shown_.empty())
      shown_.eraseCharacters(1);
    else if (oldShown_ > 0)
      --oldShown_;
    else
      beyondReach_ = true;
    return;
  }
  bytesLeft_ -= std::min(bytesLeft_, characters.size());
  if (delivered) shown_.type(characters);
}

bool RewriteInFlight::userCharacter(const KeyInput& character, const TapAction& answer) {
  disturbed_ = true;
  shown_.type(character.character);
  return TapPlanner::typeAfter(meant_, answer, character);
}

TapAction RewriteInFlight::repair() const {
  if (oldShown_ > 0) {
    // Keys typed over the word's first characters: all of it goes, what is meant comes.
    auto count = oldShown_ + static_cast<int>(text::characterCount(shown_.text()));
    return TapAction::rewrite(count, meant_, false);
  }
  const auto shown = text::characters(shown_.text()), wanted = text::characters(meant_);
  auto differ = std::mismatch(shown.begin(), shown.end(), wanted.begin(), wanted.end());
  std::string insert;
  for (auto it = differ.second; it != wanted.end(); ++it) insert += *it;
  auto count = static_cast<int>(shown.end() - differ.first);
  if (count == 0 && insert.empty()) return TapAction::pass();
  return TapAction::rewrite(count, std::move(insert), false);
}

}  // namespace dotaru
