/*
 * Keeps a list of grabbed combinations and passes a simulated press on to the handlers only while
 * its combination is on that list.
 */
#include "tests/fake/FakeKeyGrabber.h"

#include <algorithm>

namespace dotaru::fake {

bool FakeKeyGrabber::grab(const KeyCombination& combination) {
  if (std::ranges::find(heldByOthers, combination) != heldByOthers.end()) return false;
  // Grabbing twice succeeds but adds no second entry.
  if (!isGrabbed(combination)) grabbed_.push_back(combination);
  return true;
}

void FakeKeyGrabber::release(const KeyCombination& combination) { std::erase(grabbed_, combination); }

bool FakeKeyGrabber::isGrabbed(const KeyCombination& combination) const {
  return std::ranges::find(grabbed_, combination) != grabbed_.end();
}

void FakeKeyGrabber::press(const KeyCombination& combination) {
  report(combination, Phase::keyDown);
  // Checked afresh: a handler that releases the combination on key-down gets no key-up.
  report(combination, Phase::keyUp);
}

void FakeKeyGrabber::report(const KeyCombination& combination, Phase phase) {
  if (!isGrabbed(combination)) return;
  // A copy, so a handler may register another mid-loop.
  const auto handlers = handlers_;
  for (const auto& handler : handlers) handler(combination, phase);
}

}  // namespace dotaru::fake
