#pragma once

#include <string>
#include <vector>

#include "Dotaru/platform/KeyGrabber.h"

namespace dotaru::fake {

// Grabs that fire when the test presses their combination; refuses the combinations the test
// says another program holds.
class FakeKeyGrabber : public KeyGrabber {
 public:
  bool grab(const KeyCombination& combination) override;
  void release(const KeyCombination& combination) override;
  bool isGrabbed(const KeyCombination& combination) const override;
  void onEvent(Handler handler) override { handlers_.push_back(std::move(handler)); }

  // Key-down then key-up, as the desktop reports a press; nothing when it is not grabbed.
  void press(const KeyCombination& combination);
  // One half of a press; nothing when it is not grabbed.
  void report(const KeyCombination& combination, Phase phase);

  std::vector<KeyCombination> heldByOthers;

 private:
  std::vector<KeyCombination> grabbed_;
  std::vector<Handler> handlers_;
};

}  // namespace dotaru::fake
