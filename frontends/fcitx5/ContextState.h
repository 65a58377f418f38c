#pragma once

#include <fcitx/inputcontextproperty.h>

#include "frontends/core/ContextKeys.h"

namespace dotaru {

class InputMethodCore;

// What the addon keeps for one input context: its keys' session, which the core forgets when
// the context goes.
class ContextState : public fcitx::InputContextProperty {
 public:
  explicit ContextState(InputMethodCore& core) : core_(core) {}
  ~ContextState() override;

  ContextKeys& keys() { return keys_; }

 private:
  InputMethodCore& core_;
  ContextKeys keys_;
};

}  // namespace dotaru
