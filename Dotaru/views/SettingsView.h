#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "Dotaru/views/ViewServices.h"

namespace dotaru {

class GreenSwitch;
class PermissionRow;

// The Settings section: open at login, the four shortcut recorders, and the two permissions,
// read again every 2 seconds while the section is shown, as is the settings file's last error.
// Accessibility is switched on from here directly; input monitoring needs the desktop's settings.
class SettingsView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int refreshInterval = 2000;  // milliseconds

  explicit SettingsView(const ViewServices& services, QWidget* parent = nullptr);

  // Reads the login item's and the permissions' states now.
  void refresh();

  GreenSwitch* loginSwitch() const { return loginSwitch_; }
  QLabel* loginError() const { return loginError_; }
  // Shown while the settings file could not be read or written.
  QLabel* settingsError() const { return settingsError_; }
  PermissionRow* accessibilityRow() const { return accessibility_; }
  PermissionRow* inputMonitoringRow() const { return inputMonitoring_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showLoginItem();
  void showSettingsError();
  void turnOnAccessibility();
  void openPane(ViewServices::Pane pane);

  ViewServices services_;
  GreenSwitch* loginSwitch_;
  QLabel* loginError_;
  QLabel* settingsError_;
  PermissionRow* accessibility_;
  PermissionRow* inputMonitoring_;
  QTimer timer_;
};

}  // namespace dotaru
