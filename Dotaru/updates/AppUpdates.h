#pragma once

#include <memory>

#include "Dotaru/platform/Updater.h"
#include "Dotaru/updates/UpdaterConfiguration.h"
#include "Dotaru/updates/UpdaterController.h"

namespace dotaru {

class KeyValueStore;

// The application's updater: owns the controller (created without starting), follows the
// updater's canCheckForUpdates in canCheck, starts it at launch and runs user checks. Without a
// configured feed it never goes on the network.
class AppUpdates : public Updater {
  Q_OBJECT

 public:
  // The feed and key set in the build, the standard windows; settings kept in store.
  explicit AppUpdates(KeyValueStore& store, QObject* parent = nullptr);
  // Any configuration and user driver (tests); driver must outlive this.
  AppUpdates(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
             QObject* parent = nullptr);
  ~AppUpdates() override;

  void start() override;
  bool hasFeed() const override;
  bool canCheck() const override { return canCheck_; }
  // Brings Dotaru forward and runs a user check with its windows.
  void checkForUpdates() override;

  bool automaticallyChecksForUpdates() const override;
  void setAutomaticallyChecksForUpdates(bool on) override;
  bool automaticallyDownloadsUpdates() const override;
  void setAutomaticallyDownloadsUpdates(bool on) override;
  std::optional<QDateTime> lastUpdateCheckDate() const override;

 private:
  void bind();
  void setCanCheck(bool value);
  SoftwareUpdater& updater() const { return controller_->updater(); }

  std::unique_ptr<UpdaterController> controller_;
  bool canCheck_ = false;
};

}  // namespace dotaru
