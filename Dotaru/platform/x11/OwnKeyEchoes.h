#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace dotaru {

// The key events the injector posted, in order, so that the listener knows them when the X server
// reports them back. Synthetic events cannot be told from xdotool's or another program's by
// device; their order can. An echo may never come (the server drops the press of a key already
// down): a later echo skips it, and all of them expire shortly after the last post, so that a
// missing echo never turns the next injected keys into the user's.
class OwnKeyEchoes {
 public:
  using Clock = std::chrono::steady_clock;
  // Echoes come back within a millisecond or so; this leaves room for a loaded machine.
  static constexpr std::chrono::milliseconds lifetime{500};
  // How far past a missing echo a later one is looked for.
  static constexpr std::size_t window = 6;

  void expect(std::uint8_t keycode, bool press, std::string characters = {},
              Clock::time_point now = Clock::now());
  // When the event is one of the next expected: consumes it with the ones it skipped and gives the
  // characters it typed.
  std::optional<std::string> match(std::uint8_t keycode, bool press, Clock::time_point now = Clock::now());
  bool empty() const { return expected_.empty(); }

 private:
  struct Expected {
    std::uint8_t keycode;
    bool press;
    std::string characters;
  };

  std::deque<Expected> expected_;
  Clock::time_point lastPost_;
};

}  // namespace dotaru
