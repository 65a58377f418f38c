#pragma once

#include <memory>

#include <QObject>

#include "Dotaru/updates/SoftwareUpdater.h"
#include "Dotaru/updates/UpdateUserDriver.h"
#include "Dotaru/updates/UpdaterConfiguration.h"

namespace dotaru {

class KeyValueStore;

// Owns the updater and its windows. Created without starting the updater.
class UpdaterController : public QObject {
  Q_OBJECT

 public:
  // With the standard windows.
  UpdaterController(KeyValueStore& store, UpdaterConfiguration configuration, QObject* parent = nullptr);
  // With another user driver (tests); driver must outlive this.
  UpdaterController(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
                    QObject* parent = nullptr);
  ~UpdaterController() override;

  SoftwareUpdater& updater() { return *updater_; }
  const SoftwareUpdater& updater() const { return *updater_; }

  void startUpdater();
  // A user-initiated check, showing its windows.
  void checkForUpdates();

 private:
  std::unique_ptr<UpdateUserDriver> ownDriver_;
  std::unique_ptr<SoftwareUpdater> updater_;
};

}  // namespace dotaru
