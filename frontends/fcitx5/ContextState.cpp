#include "frontends/fcitx5/ContextState.h"

#include "frontends/core/InputMethodCore.h"

namespace dotaru {

ContextState::~ContextState() { core_.forget(keys_); }

}  // namespace dotaru
