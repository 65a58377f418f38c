#pragma once

#include <functional>
#include <optional>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/FrontAppSource.h"

namespace dotaru {

// Keeps the model's front application, its process and whether Dotaru is in front current,
// and calls onChange after every activation.
class FrontAppTracker {
 public:
  // Takes the application in front now without calling onChange, then follows activations.
  FrontAppTracker(AppModel& model, FrontAppSource& source, std::function<void()> onChange);

 private:
  void update(const std::optional<RunningApp>& app);

  AppModel& model_;
  std::function<void()> onChange_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
