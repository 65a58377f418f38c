#include "DotaruCore/TapPlanner.h"

#include <vector>

#include "DotaruCore/Text.h"

namespace dotaru::TapPlanner {

TapSteps plan(const TapAction& action, const KeyInput& key, bool keyDelivered) {
  if (!action.isRewrite()) return TapSteps::none();
  TapSteps steps;
  if (!keyDelivered) {
    steps.backspaces = action.deleteCount;
    steps.text = action.insert;
    steps.copyKey = action.forwardKey;
    steps.dropKey = true;
    return steps;
  }
  if (!action.forwardKey) {
    steps.backspaces = action.deleteCount - 1;
    steps.text = action.insert;
    return steps;
  }
  if (!key.typesCharacter()) return TapSteps::none();
  steps.backspaces = action.deleteCount + 1;
  steps.text = action.insert + key.character;
  return steps;
}

bool takeIn(TapSteps& steps, const TapAction& answer, const KeyInput& character) {
  if (!typeAfter(steps.text, answer, character)) return false;
  ++steps.backspaces;
  return true;
}

bool typeAfter(std::string& text, const TapAction& answer, const KeyInput& character) {
  if (answer.isRewrite()) {
    std::vector<std::size_t> ends;
    text::characterEnds(text, ends);
    const auto count = static_cast<std::size_t>(answer.deleteCount);
    if (count > ends.size()) return false;
    text.resize(count == ends.size() ? 0 : ends[ends.size() - count - 1]);
    text += answer.insert;
  }
  text += character.character;
  return true;
}

}  // namespace dotaru::TapPlanner
