/*
 * Wires the application together: the constructor builds the parts that can stay idle, and
 * didFinishLaunching starts them in a fixed order. The window opener and the event tap are built
 * by whichever call needs them first, then kept. Callbacks handed to other objects carry a watch
 * on alive_ and do nothing once it has expired. A change of front application and the input-method
 * bridge's callback both end in a reset of the tap's engine.
 */
#include "Dotaru/app/AppDelegate.h"

namespace dotaru {

// Members are initialised in the order the header declares them: parts_ has to stay ahead of
// updates_, selectionShortcuts_ and accessibilityRequest_, which read from it.
AppDelegate::AppDelegate(const Platform& platform, GlobalShortcuts& shortcuts, KeyValueStore& defaults, Parts parts)
    : platform_(platform),
      parts_(std::move(parts)),
      settings_(defaults),
      model_(settings_),
      updates_(parts_.updates()),
      shortcuts_(shortcuts),
      poster_(platform.injector),
      toggleShortcut_(shortcuts),
      selectionShortcuts_(platform, shortcuts, *parts_.variantMenu),
      accessibilityRequest_(platform.accessibility, defaults, parts_.askForAccessibility) {}

MainWindowOpener& AppDelegate::windows() {
  if (!windows_) windows_ = parts_.windows(model_, *updates_);
  return *windows_;
}

EventTap& AppDelegate::eventTap() {
  // Loads the pattern table: a missing resource stops the program here.
  if (!eventTap_) eventTap_ = std::make_unique<EventTap>(model_, poster_, platform_.keyboard, platform_.scheduler,
                                                         platform_.accessibility);
  return *eventTap_;
}

void AppDelegate::didFinishLaunching() {
  updates_->start();
  toggleShortcut_.start(model_);

  MainWindowOpener& windows = this->windows();
  EventTap& eventTap = this->eventTap();
  // The status item is passed as a lookup because it does not exist yet: it is built just below,
  // and until then the lookup gives null.
  selectionShortcuts_.start(model_, poster_, windows, eventTap, [this, alive = alive_.watch()] {
    return alive.expired() ? nullptr : statusItem_.get();
  });

  statusItem_ = parts_.statusItem(model_, windows, *updates_);
  requestPermissions();
  eventTap.start();
  frontAppTracker_ = std::make_unique<FrontAppTracker>(model_, platform_.frontApps, [this, alive = alive_.watch()] {
    if (!alive.expired()) this->eventTap().engine.reset();
  });
  if (parts_.inputMethod) {
    // Whichever frontend takes the keys over starts on a fresh word.
    inputMethodBridge_ = std::make_unique<InputMethodBridge>(
        model_, *parts_.inputMethod, shortcuts_, [this, alive = alive_.watch()] {
          if (!alive.expired()) this->eventTap().engine.reset();
        });
    poster_.typeThrough(*parts_.inputMethod, model_);
  }
  parts_.installedApps->onChange([this, alive = alive_.watch()] {
    if (!alive.expired()) publishInstalled();
  });
  parts_.installedApps->start();
  publishInstalled();  // it may have been started earlier, for the front application
}

void AppDelegate::requestPermissions() {
  accessibilityRequest_.askIfNeeded();
  if (!platform_.permissions.canListenToEvents()) platform_.permissions.requestListenAccess();
}

void AppDelegate::publishInstalled() {
  // The Apps list: what the desktop lists, without Dotaru itself.
  std::vector<AppEntry> apps;
  for (const AppEntry& app : parts_.installedApps->apps())
    if (app.listed && app.bundleID != DOTARU_APP_ID) apps.push_back(app);
  // The model stays silent when the list is unchanged, so publishing the same applications twice
  // does not disturb observers.
  model_.setInstalled(std::move(apps));
}

}  // namespace dotaru
