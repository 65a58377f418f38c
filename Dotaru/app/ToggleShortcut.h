#pragma once

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "Dotaru/async/LifetimeGuard.h"

namespace dotaru {

// Switches correction on and off with the "toggleDotaru" shortcut, in any application.
class ToggleShortcut {
 public:
  explicit ToggleShortcut(GlobalShortcuts& shortcuts) : shortcuts_(shortcuts) {}

  void start(AppModel& model);

 private:
  GlobalShortcuts& shortcuts_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
