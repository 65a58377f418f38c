#include "Dotaru/platform/x11/OwnKeyEchoes.h"

#include <algorithm>

namespace dotaru {

void OwnKeyEchoes::expect(std::uint8_t keycode, bool press, std::string characters, Kind kind,
                          Clock::time_point now, bool held) {
  auto& list = press && kind == Kind::typing ? typing_ : other_;
  list.push_back({keycode, press, std::move(characters), held});
  lastPost_ = now;
}

void OwnKeyEchoes::pressedByAnother(std::uint8_t keycode) {
  for (auto& expected : typing_)
    if (expected.keycode == keycode) expected.mayBeDropped = true;
}

// The front one, or the first after a run of presses that may have been dropped: ours come back in
// order, so a later one coming back means those before it never will.
std::optional<std::string> OwnKeyEchoes::matchTyping(std::uint8_t keycode) {
  std::size_t i = 0;
  while (i < typing_.size() && typing_[i].keycode != keycode && typing_[i].mayBeDropped) ++i;
  if (i == typing_.size() || typing_[i].keycode != keycode) return std::nullopt;
  for (std::size_t j = 0; j < i; ++j) lost_.push_back({typing_[j].keycode, std::move(typing_[j].characters)});
  std::string characters = std::move(typing_[i].characters);
  typing_.erase(typing_.begin(), typing_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  return characters;
}

std::optional<std::string> OwnKeyEchoes::match(std::uint8_t keycode, bool press, Clock::time_point now) {
  if (now - lastPost_ > lifetime) typing_.clear(), other_.clear();
  if (press)
    if (auto characters = matchTyping(keycode)) return characters;
  const auto is = [&](const Expected& e) { return e.keycode == keycode && e.press == press; };
  auto end = other_.begin() + static_cast<std::ptrdiff_t>(std::min(window, other_.size()));
  auto found = std::find_if(other_.begin(), end, is);
  if (found == end) return std::nullopt;
  std::string characters = std::move(found->characters);
  other_.erase(other_.begin(), found + 1);
  return characters;
}

}  // namespace dotaru
