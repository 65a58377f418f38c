#include "Dotaru/platform/x11/OwnKeyEchoes.h"

namespace dotaru {

void OwnKeyEchoes::expect(std::uint8_t keycode, bool press, std::string characters) {
  expected_.push_back({keycode, press, std::move(characters), Clock::now()});
}

std::optional<std::string> OwnKeyEchoes::match(std::uint8_t keycode, bool press) {
  if (expected_.empty()) return std::nullopt;
  auto now = Clock::now();
  while (!expected_.empty() && now - expected_.front().posted > kLifetime) expected_.pop_front();
  if (expected_.empty()) return std::nullopt;
  auto& next = expected_.front();
  if (next.keycode != keycode || next.press != press) return std::nullopt;
  std::string characters = std::move(next.characters);
  expected_.pop_front();
  return characters;
}

}  // namespace dotaru
