#pragma once

#include <chrono>
#include <limits>
#include <string>
#include <string_view>

#include "DotaruCore/KeyInput.h"
#include "DotaruCore/TapAction.h"
#include "DotaruCore/TextBeforeCaret.h"

namespace dotaru {

// A rewrite posted to an application that already has the keys it replaces (a listener that only
// listens). The user's next keys can reach the application while the rewrite's own keys are still
// on their way and land among them. This follows what the application then shows and what it
// should show, so that the difference can be mended once the rewrite's last key came back.
class RewriteInFlight {
 public:
  using Clock = std::chrono::steady_clock;
  // Own keys come back within a millisecond or so, or after the user lets go of a key the rewrite
  // types (the injector waits up to half a second for that); a rewrite whose keys never all come
  // back is given up after this, and its keys are no longer followed.
  static constexpr std::chrono::milliseconds lifetime{1000};

  // The rewrite deletes `deleteCount` characters before the caret, then types `typed`.
  RewriteInFlight(int deleteCount, std::string typed, Clock::time_point postedAt = Clock::now());

  // One of the rewrite's own keys came back from the application: a Backspace or what it typed;
  // or it was dropped on the way.
  void ownKey(bool backspace, std::string_view characters, bool delivered = true);
  // A character the user typed reached the application before the rewrite's last key, and the
  // typing engine gave `answer` to it. False when the answer reaches before what the rewrite and
  // the user's keys since it typed: what should be shown is no longer known.
  bool userCharacter(const KeyInput& character, const TapAction& answer);

  bool done() const { return backspacesLeft_ == 0 && bytesLeft_ == 0; }
  bool expired(Clock::time_point now = Clock::now()) const { return now - postedAt_ > lifetime; }
  // Whether a key of the user's landed among the rewrite's or one of these was dropped, and the
  // difference is within reach.
  bool needsRepair() const { return disturbed_ && !beyondReach_; }
  // Backspaces and text that turn what the application shows into what is meant.
  TapAction repair() const;

 private:
  std::string meant_;  // what the rewrite and the user's keys since it should leave before the caret
  int backspacesLeft_;
  std::size_t bytesLeft_;
  int oldShown_;  // characters the rewrite was to delete that are still shown
  // After them: what the rewrite and the user typed, as the application shows it; all of it, as it
  // is compared with what is meant.
  TextBeforeCaret shown_{std::numeric_limits<int>::max()};
  bool disturbed_ = false;    // a key landed among these, or one of these was dropped
  bool beyondReach_ = false;  // a Backspace took a character from before the rewrite
  Clock::time_point postedAt_;
};

}  // namespace dotaru
