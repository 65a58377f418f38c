#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "Dotaru/platform/Updater.h"

namespace dotaru {

class GreenSwitch;

// The About section's update settings: automatic checks, automatic installation, the last check
// and a button to check now. The switches write the updater's settings only when flipped.
class UpdateSettingsSection : public QWidget {
  Q_OBJECT

 public:
  explicit UpdateSettingsSection(Updater& updates, QWidget* parent = nullptr);

  GreenSwitch* automaticChecks() const { return checks_; }
  GreenSwitch* automaticInstall() const { return install_; }
  QLabel* lastChecked() const { return lastChecked_; }
  QPushButton* checkButton() const { return check_; }

 private:
  void refresh();

  Updater& updates_;
  GreenSwitch* checks_;
  GreenSwitch* install_;
  QLabel* lastChecked_;
  QPushButton* check_;
};

}  // namespace dotaru
