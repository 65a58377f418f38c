#pragma once

#include <memory>

#include <QObject>

#include "Dotaru/app/Updater.h"
#include "Dotaru/updates/UpdaterConfiguration.h"
#include "Dotaru/updates/UpdaterController.h"

namespace dotaru {

class KeyValueStore;

// The application's updater: owns the controller (created without starting), follows the
// updater's canCheckForUpdates in canCheck, starts it at launch and runs user checks.
class AppUpdates : public QObject, public Updater {
  Q_OBJECT

 public:
  // The feed and key set in the build, the standard windows; settings kept in store.
  explicit AppUpdates(KeyValueStore& store, QObject* parent = nullptr);
  // Any configuration and user driver (tests); driver must outlive this.
  AppUpdates(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
             QObject* parent = nullptr);
  ~AppUpdates() override;

  // Whether a check can start now: drives "Check for Updates…" in the menu and the About section.
  bool canCheck() const { return canCheck_; }

  // The About section's update settings go through controller().updater().
  UpdaterController& controller() { return *controller_; }

  // Starts the updater's scheduled checks, unless under a test harness. Called once at launch.
  void start() override;
  // Brings Dotaru forward and runs a user check with its windows.
  void checkForUpdates();

 signals:
  void canCheckChanged(bool canCheck);
  // Anything the update settings show changed: canCheck, a setting, the last check date.
  void changed();

 private:
  void bind();
  void setCanCheck(bool value);

  std::unique_ptr<UpdaterController> controller_;
  bool canCheck_ = false;
};

}  // namespace dotaru
