#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace dotaru {

// The key events the injector posted, in order, so that the listener knows them when the X server
// reports them back. Synthetic events cannot be told from xdotool's or another program's by
// device; their order can.
class OwnKeyEchoes {
 public:
  using Clock = std::chrono::steady_clock;

  void expect(std::uint8_t keycode, bool press, std::string characters = {});
  // When the event is the next one expected: consumes it and gives the characters it typed.
  std::optional<std::string> match(std::uint8_t keycode, bool press);
  bool empty() const { return expected_.empty(); }

 private:
  struct Expected {
    std::uint8_t keycode;
    bool press;
    std::string characters;
    Clock::time_point posted;
  };
  // Echoes arrive within milliseconds; one that never came must not block the queue.
  static constexpr std::chrono::seconds kLifetime{2};

  std::deque<Expected> expected_;
};

}  // namespace dotaru
