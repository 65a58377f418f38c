/*
 * Copies each report of the front application into the model, and after an activation runs
 * onChange only once the model is up to date.
 */
#include "Dotaru/app/FrontAppTracker.h"

namespace dotaru {

FrontAppTracker::FrontAppTracker(AppModel& model, FrontAppSource& source, std::function<void()> onChange)
    : model_(model), onChange_(std::move(onChange)) {
  update(source.frontmost());
  source.onActivation([this, alive = alive_.watch()](const std::optional<RunningApp>& app) {
    if (alive.expired()) return;
    update(app);
    if (onChange_) onChange_();
  });
}

void FrontAppTracker::update(const std::optional<RunningApp>& app) {
  // A report without an application leaves the model's last known values in place.
  if (!app) return;
  model_.setDotaruIsFront(app->isCurrent);
  // Dotaru's own window: keep naming the application that was in front before it.
  if (app->isCurrent) return;
  if (app->bundleID) {
    model_.setFrontApp(AppModel::FrontApp{*app->bundleID, app->name.value_or(*app->bundleID)});
    model_.setFrontPID(app->pid);
  } else {
    // Name and process are cleared together, so the process never belongs to an application other
    // than the named one.
    model_.setFrontApp(std::nullopt);
    model_.setFrontPID(std::nullopt);
  }
}

}  // namespace dotaru
