#include "DotaruCore/InputMethodPlanner.h"

namespace dotaru::InputMethodPlanner {

InputMethodSteps plan(const TapAction& action, const KeyInput& key, bool clientHasSurroundingText) {
  InputMethodSteps steps;
  steps.deletion = clientHasSurroundingText ? InputMethodSteps::Deletion::surroundingText
                                            : InputMethodSteps::Deletion::backspaceKeys;
  const bool rewrite = action.isRewrite();
  if (rewrite) {
    steps.deleteCount = action.deleteCount;
    steps.commit = action.insert;
  }
  const bool keyWanted = !rewrite || action.forwardKey;
  if (keyWanted && key.typesCharacter() && (rewrite || clientHasSurroundingText)) {
    steps.commit += key.character;
    steps.passKey = false;
  } else {
    steps.passKey = keyWanted;
  }
  return steps;
}

}  // namespace dotaru::InputMethodPlanner
