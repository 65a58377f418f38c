#include "frontends/fcitx5/Fcitx5ClientEdits.h"

namespace dotaru {

void Fcitx5ClientEdits::deleteBeforeCaret(int codePoints) {
  context_.deleteSurroundingText(-codePoints, static_cast<unsigned>(codePoints));
}

void Fcitx5ClientEdits::sendBackspace() {
  context_.forwardKey(fcitx::Key(FcitxKey_BackSpace), false);
  context_.forwardKey(fcitx::Key(FcitxKey_BackSpace), true);
}

void Fcitx5ClientEdits::commit(const std::string& text) { context_.commitString(text); }

// The press alone: its release passes through on its own.
void Fcitx5ClientEdits::forwardKey() { context_.forwardKey(key_, false); }

}  // namespace dotaru
