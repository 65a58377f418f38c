#pragma once

#include <functional>
#include <string_view>

#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/Accessibility.h"
#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// Accessibility is asked for, never switched on silently: desktops keep the setting after Dotaru
// ends. While it is off, the user is asked once; it is switched on only on a yes, and a no is
// remembered so that later launches do not ask again.
class AccessibilityRequest {
 public:
  static constexpr std::string_view declinedKey = "dotaru.accessibilityDeclined";

  // Shows the question; calls `answered` with the answer (true: switch it on), or never when the
  // question is left open.
  using Ask = std::function<void(std::function<void(bool yes)> answered)>;

  // Without a way to ask, nothing is ever switched on.
  AccessibilityRequest(Accessibility& accessibility, KeyValueStore& store, Ask ask)
      : accessibility_(accessibility), store_(store), ask_(std::move(ask)) {}

  // At launch: asks when accessibility is off and the user has not said no before.
  void askIfNeeded();
  bool wasDeclined() const;

 private:
  void answer(bool yes);

  Accessibility& accessibility_;
  KeyValueStore& store_;
  Ask ask_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
