#pragma once

#include <memory>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/GlobalShortcuts.h"

namespace dotaru {

// Switches correction on and off with the "toggleDotaru" shortcut, in any application.
class ToggleShortcut {
 public:
  explicit ToggleShortcut(GlobalShortcuts& shortcuts) : shortcuts_(shortcuts) {}

  void start(AppModel& model);

 private:
  GlobalShortcuts& shortcuts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dotaru
