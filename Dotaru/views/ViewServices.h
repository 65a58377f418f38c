#pragma once

#include <functional>

#include "Dotaru/platform/Accessibility.h"
#include "Dotaru/platform/GlobalShortcuts.h"
#include "Dotaru/platform/Permissions.h"

namespace dotaru {

class DictionaryDialogs;

// The desktop services the sections read, and the seams tests replace.
struct ViewServices {
  enum class Pane { accessibility, inputMonitoring };

  GlobalShortcuts& shortcuts;
  Accessibility& accessibility;
  Permissions& permissions;
  // File panels and questions of the Dictionary section; null: the standard dialogs.
  DictionaryDialogs* dialogs = nullptr;
  // Opens the desktop's settings for a permission; null: the desktop's settings program.
  std::function<void(Pane)> openPane;
};

}  // namespace dotaru
