/*
 * Builds the updater with the driver it reports to, either its own standard windows or one
 * supplied by the caller, and forwards start and check calls to it.
 */
#include "Dotaru/updates/UpdaterController.h"

#include "Dotaru/updates/StandardUpdateUserDriver.h"

namespace dotaru {

// The updater is given a reference to the driver, so ownDriver_ is created first, in the
// initializer list.
UpdaterController::UpdaterController(KeyValueStore& store, UpdaterConfiguration configuration, QObject* parent)
    : QObject(parent), ownDriver_(std::make_unique<StandardUpdateUserDriver>()) {
  updater_ = std::make_unique<SoftwareUpdater>(store, std::move(configuration), *ownDriver_);
}

// ownDriver_ stays null here, because the caller keeps ownership of the driver.
UpdaterController::UpdaterController(KeyValueStore& store, UpdaterConfiguration configuration,
                                     UpdateUserDriver& driver, QObject* parent)
    : QObject(parent), updater_(std::make_unique<SoftwareUpdater>(store, std::move(configuration), driver)) {}

// The updater goes first: it may still talk to the driver while it stops.
UpdaterController::~UpdaterController() { updater_.reset(); }

void UpdaterController::startUpdater() { updater_->startUpdater(); }

void UpdaterController::checkForUpdates() { updater_->checkForUpdates(); }

}  // namespace dotaru
