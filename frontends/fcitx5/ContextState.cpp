#include "frontends/fcitx5/ContextState.h"

#include "frontends/fcitx5/BusInputMethodService.h"

namespace dotaru {

void ContextState::setFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  if (focused) service_.focusIn();
  else service_.focusOut();
}

}  // namespace dotaru
