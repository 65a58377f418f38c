#include "frontends/core/SettingsReload.h"

#include <utility>

namespace dotaru {

SettingsReload::SettingsReload(std::filesystem::path file, Warn warn)
    : file_(std::move(file)), warn_(std::move(warn)), current_(std::make_shared<const SettingsSnapshot>()) {}

void SettingsReload::readNow() {
  std::string error;
  auto snapshot = SettingsSnapshot::read(file_, error);
  take(std::move(snapshot), error);
}

void SettingsReload::changed(std::string_view name) {
  if (!name.empty() && name != file_.filename().string()) return;
  if (reading_) {
    readAgain_ = true;
    return;
  }
  if (!startRead_) return readNow();
  reading_ = true;
  startRead_();
}

void SettingsReload::finished(std::optional<SettingsSnapshot> snapshot, const std::string& error) {
  reading_ = false;
  take(std::move(snapshot), error);
  if (std::exchange(readAgain_, false)) changed({});
}

void SettingsReload::take(std::optional<SettingsSnapshot> snapshot, const std::string& error) {
  if (!snapshot) {
    if (warn_) warn_("keeping the settings read before: " + error);
    return;
  }
  if (snapshot->checkWords && !snapshot->wordChooser && warn_)
    warn_("the word check is on but cannot work: " + snapshot->wordCheckUnavailable);
  current_ = std::make_shared<const SettingsSnapshot>(std::move(*snapshot));
}

}  // namespace dotaru
