#pragma once

#include <fcitx/inputcontextproperty.h>

#include "frontends/core/ContextKeys.h"

namespace dotaru {

class BusInputMethodService;

// What the addon keeps for one input context: its keys' session and whether the tray was told
// that this context's field has the focus (it is told only of fields Dotaru serves).
class ContextState : public fcitx::InputContextProperty {
 public:
  explicit ContextState(BusInputMethodService& service) : service_(service) {}
  ~ContextState() override { setFocused(false); }

  ContextKeys& keys() { return keys_; }
  bool focused() const { return focused_; }
  void setFocused(bool focused);

 private:
  BusInputMethodService& service_;
  ContextKeys keys_;
  bool focused_ = false;
};

}  // namespace dotaru
