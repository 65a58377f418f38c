#include "DotaruCore/InputMethodPlanner.h"

namespace dotaru::InputMethodPlanner {
namespace {

// A key whose text the input method can commit in its place: one printable character. Return
// is left to the application: it may act on it (send a message, go to the next line).
bool typesCharacter(const KeyInput& key) {
  if (key.kind != KeyInput::Kind::text || key.character.empty()) return false;
  const auto first = static_cast<unsigned char>(key.character[0]);
  return first >= 0x20 && first != 0x7f;
}

}  // namespace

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
  if (keyWanted && typesCharacter(key) && (rewrite || clientHasSurroundingText)) {
    steps.commit += key.character;
    steps.passKey = false;
  } else {
    steps.passKey = keyWanted;
  }
  return steps;
}

}  // namespace dotaru::InputMethodPlanner
