#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dotaru {

// The key events the injector posted, in order, so that the listener knows them when the X server
// reports them back. Synthetic events cannot be told from xdotool's or another program's by
// device; their order can.
//
// The press of a key that types comes back in order, and is matched at the front only: a user's
// key never takes the place of a later one (were it the same key as the front one, it types the
// same character, and the text is the same whichever of the two counts as ours). It is dropped
// only when another program sending synthetic keys holds that key down (the keyboard's own keys
// are another device): then, once a later press of ours came back, it is reported as lost.
// Releases and modifier presses may never come (another program let go of the same key first, a
// modifier already down): they are matched a few entries ahead, skipping the ones missed.
// Everything expected expires shortly after the last post, so that a missing echo never turns the
// next injected keys into the user's.
class OwnKeyEchoes {
 public:
  using Clock = std::chrono::steady_clock;
  // Echoes come back within a millisecond or so; this leaves room for a loaded machine.
  static constexpr std::chrono::milliseconds lifetime{500};
  // How far past a missing release a later one is looked for.
  static constexpr std::size_t window = 6;

  // A press that types (as opposed to a modifier or a release).
  enum class Kind { typing, other };

  // `held`: the user holds the key now, so the press may be dropped.
  void expect(std::uint8_t keycode, bool press, std::string characters = {}, Kind kind = Kind::other,
              Clock::time_point now = Clock::now(), bool held = false);
  // When the event is the next expected: consumes it and gives the characters it typed.
  std::optional<std::string> match(std::uint8_t keycode, bool press, Clock::time_point now = Clock::now());
  // Someone else pressed the key: our presses of it still to come may be dropped.
  void pressedByAnother(std::uint8_t keycode);
  // Our typing presses the server dropped, found by the last match, in order.
  struct Lost {
    std::uint8_t keycode;
    std::string characters;
  };
  std::vector<Lost> takeLost() { return std::exchange(lost_, {}); }
  bool empty() const { return typing_.empty() && other_.empty(); }

 private:
  struct Expected {
    std::uint8_t keycode;
    bool press;
    std::string characters;
    bool mayBeDropped = false;
  };

  std::optional<std::string> matchTyping(std::uint8_t keycode);

  std::deque<Expected> typing_;
  std::vector<Lost> lost_;
  std::deque<Expected> other_;
  Clock::time_point lastPost_;
};

}  // namespace dotaru
