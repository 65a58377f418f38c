#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/views/ViewServices.h"

namespace dotaru {

class AccessibilityRow;
class GreenSwitch;
class KeyAccessRow;

// The Settings section: open at login, the four shortcut recorders, and what Dotaru needs: a way
// to see keys and accessibility, read again every 2 seconds while the section is shown, as is the
// settings file's last error and whether it was moved aside. Below them, where the settings are
// saved.
class SettingsView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int refreshInterval = 2000;  // milliseconds

  SettingsView(AppModel& model, const ViewServices& services, QWidget* parent = nullptr);

  // Reads the login item's, the input sources' and accessibility's states now.
  void refresh();

  GreenSwitch* loginSwitch() const { return loginSwitch_; }
  GreenSwitch* checkWordsSwitch() const { return checkWordsSwitch_; }
  QLabel* checkWordsNote() const { return checkWordsNote_; }
  QLabel* loginError() const { return loginError_; }
  // Shown while the settings file could not be read or written.
  QLabel* settingsError() const { return settingsError_; }
  // Shown once the settings file could not be read and was moved aside: where it went.
  QLabel* settingsSetAside() const { return settingsSetAside_; }
  AccessibilityRow* accessibilityRow() const { return accessibility_; }
  KeyAccessRow* keyAccessRow() const { return keyAccess_; }
  QLabel* settingsFileNote() const { return settingsFileNote_; }

  // The settings file as people write it: under the home folder as ~/...; empty: the usual place.
  static QString shownPath(const QString& path, const QString& home);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void showLoginItem();
  void showWordCheck(AppModel& model);
  void showSettingsError();
  void showLiveCorrectionProblem();

  ViewServices services_;
  GreenSwitch* loginSwitch_;
  GreenSwitch* checkWordsSwitch_;
  QLabel* checkWordsNote_;
  QLabel* loginError_;
  QLabel* settingsError_;
  QLabel* settingsSetAside_;
  QLabel* liveCorrectionProblem_ = nullptr;
  KeyAccessRow* keyAccess_;
  AccessibilityRow* accessibility_;
  QLabel* settingsFileNote_;
  QTimer timer_;
};

}  // namespace dotaru
