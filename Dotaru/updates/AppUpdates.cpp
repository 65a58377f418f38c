#include "Dotaru/updates/AppUpdates.h"

namespace dotaru {

AppUpdates::AppUpdates(KeyValueStore& store, QObject* parent)
    : QObject(parent), controller_(std::make_unique<UpdaterController>(store, UpdaterConfiguration::fromBuild())) {
  bind();
}

AppUpdates::AppUpdates(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
                       QObject* parent)
    : QObject(parent), controller_(std::make_unique<UpdaterController>(store, std::move(configuration), driver)) {
  bind();
}

AppUpdates::~AppUpdates() = default;

void AppUpdates::bind() {
  SoftwareUpdater& updater = controller_->updater();
  setCanCheck(updater.canCheckForUpdates());
  connect(&updater, &SoftwareUpdater::canCheckForUpdatesChanged, this, &AppUpdates::setCanCheck);
  for (auto signal : {&SoftwareUpdater::automaticallyChecksForUpdatesChanged,
                      &SoftwareUpdater::automaticallyDownloadsUpdatesChanged,
                      &SoftwareUpdater::lastUpdateCheckDateChanged})
    connect(&updater, signal, this, &AppUpdates::changed);
}

void AppUpdates::setCanCheck(bool value) {
  if (value == canCheck_) return;
  canCheck_ = value;
  emit canCheckChanged(value);
  emit changed();
}

void AppUpdates::start() {
  // Under a test harness the updater stays idle.
  if (qEnvironmentVariableIsSet("XCTestConfigurationFilePath")) return;
  controller_->startUpdater();
}

void AppUpdates::checkForUpdates() { controller_->checkForUpdates(); }

}  // namespace dotaru
