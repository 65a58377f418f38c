#pragma once

#include <functional>
#include <memory>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/AppsScanner.h"
#include "Dotaru/app/EventTap.h"
#include "Dotaru/app/FrontAppTracker.h"
#include "Dotaru/app/KeyPoster.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/app/SelectionShortcuts.h"
#include "Dotaru/app/StatusItem.h"
#include "Dotaru/app/ToggleShortcut.h"
#include "Dotaru/app/Updater.h"
#include "Dotaru/app/VariantMenu.h"
#include "Dotaru/async/LifetimeGuard.h"
#include "Dotaru/platform/Platform.h"
#include "DotaruCore/KeyValueStore.h"
#include "DotaruCore/Settings.h"

namespace dotaru {

// Builds every long-lived object once, in a fixed order, starts them when launching has finished,
// and owns them until the process ends.
class AppDelegate {
 public:
  // How to build the parts that live outside the application logic (windows, tray, updater, scanner).
  struct Parts {
    std::function<std::unique_ptr<Updater>()> updates;
    std::function<std::unique_ptr<MainWindowOpener>(AppModel&, Updater&)> windows;
    std::function<std::unique_ptr<StatusItem>(AppModel&, MainWindowOpener&, Updater&)> statusItem;
    std::function<std::unique_ptr<AppsScanner>(AppModel&)> scanner;
    std::unique_ptr<VariantMenu> variantMenu;
  };

  // Settings over defaults (which must outlive the delegate), the model, the updater (idle), the
  // key poster and the idle shortcuts.
  AppDelegate(const Platform& platform, KeyValueStore& defaults, Parts parts);
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Starts the updater and the shortcuts, shows the status item, asks for missing permissions,
  // starts the event tap, follows the front application and starts the scanner.
  void didFinishLaunching();

  AppModel& model() { return model_; }
  // Built on first use.
  MainWindowOpener& windows();
  EventTap& eventTap();
  AppsScanner& scanner();
  StatusItem* statusItem() const { return statusItem_.get(); }

 private:
  void requestPermissions();

  Platform platform_;
  Parts parts_;
  Settings settings_;
  AppModel model_;
  std::unique_ptr<Updater> updates_;
  std::unique_ptr<MainWindowOpener> windows_;
  std::unique_ptr<StatusItem> statusItem_;
  KeyPoster poster_;
  std::unique_ptr<EventTap> eventTap_;
  std::unique_ptr<FrontAppTracker> frontAppTracker_;
  std::unique_ptr<AppsScanner> scanner_;
  ToggleShortcut toggleShortcut_;
  SelectionShortcuts selectionShortcuts_;
  LifetimeGuard alive_;
};

}  // namespace dotaru
