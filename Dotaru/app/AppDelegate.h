#pragma once

#include <functional>
#include <memory>

#include "Dotaru/app/AccessibilityRequest.h"
#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/EventTap.h"
#include "Dotaru/app/FrontAppTracker.h"
#include "Dotaru/app/GlobalShortcuts.h"
#include "Dotaru/app/InputMethodBridge.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/app/SelectionShortcuts.h"
#include "Dotaru/app/StatusItem.h"
#include "Dotaru/app/ToggleShortcut.h"
#include "Dotaru/platform/Updater.h"
#include "Dotaru/app/VariantMenu.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/InputMethodLink.h"
#include "Dotaru/platform/InstalledApps.h"
#include "Dotaru/platform/Platform.h"
#include "DotaruCore/KeyValueStore.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

// Builds every long-lived object once, in a fixed order, starts them when launching has finished,
// and owns them until the process ends.
class AppDelegate {
 public:
  // How to build the parts that live outside the application logic (windows, tray, updater), and
  // the installed applications, built before the delegate and outliving it.
  struct Parts {
    std::function<std::unique_ptr<Updater>()> updates;
    std::function<std::unique_ptr<MainWindowOpener>(AppModel&, Updater&)> windows;
    std::function<std::unique_ptr<StatusItem>(AppModel&, MainWindowOpener&, Updater&)> statusItem;
    InstalledApps* installedApps = nullptr;
    // The input-method engine, outliving the delegate; null where no engine can be reached.
    InputMethodLink* inputMethod = nullptr;
    std::unique_ptr<VariantMenu> variantMenu;
    // The question before accessibility is switched on; null: never switched on.
    AccessibilityRequest::Ask askForAccessibility;
  };

  // Settings over defaults (which must outlive the delegate, as must shortcuts), the model, the
  // updater (idle), the key poster and the idle shortcuts.
  AppDelegate(const Platform& platform, GlobalShortcuts& shortcuts, KeyValueStore& defaults, Parts parts);
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Starts the updater and the shortcuts, shows the status item, asks for missing permissions
  // (accessibility by a question, once), starts the event tap, follows the front application
  // and the input-method engine, then publishes the installed applications into the model, now
  // and on every change.
  void didFinishLaunching();

  AppModel& model() { return model_; }
  // Built on first use.
  MainWindowOpener& windows();
  EventTap& eventTap();
  StatusItem* statusItem() const { return statusItem_.get(); }

 private:
  void requestPermissions();
  void publishInstalled();

  Platform platform_;
  Parts parts_;
  Settings settings_;
  AppModel model_;
  std::unique_ptr<Updater> updates_;
  std::unique_ptr<MainWindowOpener> windows_;
  std::unique_ptr<StatusItem> statusItem_;
  GlobalShortcuts& shortcuts_;
  KeyPoster poster_;
  std::unique_ptr<EventTap> eventTap_;
  std::unique_ptr<FrontAppTracker> frontAppTracker_;
  std::unique_ptr<InputMethodBridge> inputMethodBridge_;
  ToggleShortcut toggleShortcut_;
  SelectionShortcuts selectionShortcuts_;
  AccessibilityRequest accessibilityRequest_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
