#include "Dotaru/platform/x11/OwnKeyEchoes.h"

#include <algorithm>

namespace dotaru {

void OwnKeyEchoes::expect(std::uint8_t keycode, bool press, std::string characters, Clock::time_point now) {
  expected_.push_back({keycode, press, std::move(characters)});
  lastPost_ = now;
}

std::optional<std::string> OwnKeyEchoes::match(std::uint8_t keycode, bool press, Clock::time_point now) {
  if (now - lastPost_ > lifetime) expected_.clear();
  auto end = expected_.begin() + static_cast<std::ptrdiff_t>(std::min(window, expected_.size()));
  auto found = std::find_if(expected_.begin(), end, [&](const Expected& e) {
    return e.keycode == keycode && e.press == press;
  });
  if (found == end) return std::nullopt;
  std::string characters = std::move(found->characters);
  expected_.erase(expected_.begin(), found + 1);
  return characters;
}

}  // namespace dotaru
