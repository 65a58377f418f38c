/*
 * Puts the Updater interface in front of the controller and its SoftwareUpdater. Both constructors
 * end in bind(), which takes over the current state and then follows the updater's signals.
 * Settings are not cached here: their getters and setters go straight to the updater, and only
 * canCheck_ is a copy.
 */
#include "Dotaru/updates/AppUpdates.h"

namespace dotaru {

AppUpdates::AppUpdates(KeyValueStore& store, QObject* parent)
    : Updater(parent), controller_(std::make_unique<UpdaterController>(store, UpdaterConfiguration::fromBuild())) {
  bind();
}

AppUpdates::AppUpdates(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
                       QObject* parent)
    : Updater(parent), controller_(std::make_unique<UpdaterController>(store, std::move(configuration), driver)) {
  bind();
}

AppUpdates::~AppUpdates() = default;

void AppUpdates::bind() {
  // The signal reports changes only, so the present value has to be read once by hand.
  setCanCheck(updater().canCheckForUpdates());
  connect(&updater(), &SoftwareUpdater::canCheckForUpdatesChanged, this, &AppUpdates::setCanCheck);
  // These three signals share one signature, which lets a single loop forward them to changed().
  for (auto signal : {&SoftwareUpdater::automaticallyChecksForUpdatesChanged,
                      &SoftwareUpdater::automaticallyDownloadsUpdatesChanged,
                      &SoftwareUpdater::lastUpdateCheckDateChanged})
    connect(&updater(), signal, this, &AppUpdates::changed);
}

void AppUpdates::setCanCheck(bool value) {
  if (value == canCheck_) return;
  // Stored before the signals go out, so a slot that calls canCheck() already sees the new value.
  canCheck_ = value;
  emit canCheckChanged(value);
  emit changed();
}

void AppUpdates::start() { controller_->startUpdater(); }

bool AppUpdates::hasFeed() const { return updater().configuration().isComplete(); }

void AppUpdates::checkForUpdates() { controller_->checkForUpdates(); }

bool AppUpdates::automaticallyChecksForUpdates() const { return updater().automaticallyChecksForUpdates(); }

void AppUpdates::setAutomaticallyChecksForUpdates(bool on) { updater().setAutomaticallyChecksForUpdates(on); }

bool AppUpdates::automaticallyDownloadsUpdates() const { return updater().automaticallyDownloadsUpdates(); }

void AppUpdates::setAutomaticallyDownloadsUpdates(bool on) { updater().setAutomaticallyDownloadsUpdates(on); }

std::optional<QDateTime> AppUpdates::lastUpdateCheckDate() const { return updater().lastUpdateCheckDate(); }

}  // namespace dotaru
