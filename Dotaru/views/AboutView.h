#pragma once

#include <QLabel>
#include <QWidget>

#include "Dotaru/platform/Updater.h"

namespace dotaru {

class UpdateSettingsSection;

// The About section: icon, name, version, what Dotaru does, who made it (a link to the project's
// page), its licence, where to report problems, the acknowledgements, and the update settings;
// without an update feed, a note that updates come with the package manager.
class AboutView : public QWidget {
  Q_OBJECT

 public:
  explicit AboutView(Updater& updates, QWidget* parent = nullptr);

  // The project's page, where problems are reported, and the licence's name: set by the build.
  static QString homepage();
  static QString problemReports();
  static QString licenceName();

  // "Version 1.2 (34)"; "unknown" for a missing part.
  static QString versionText(const QString& version, const QString& build);
  static QString versionText();

  // Opens the acknowledgements as a window-modal sheet.
  void showAcknowledgements();

  // Null without an update feed.
  UpdateSettingsSection* updateSettings() const { return updateSettings_; }
  // Null with an update feed.
  QLabel* packageManagerNote() const { return packageManagerNote_; }

 private:
  static QLabel* link(const QString& text, const QString& url);

  UpdateSettingsSection* updateSettings_ = nullptr;
  QLabel* packageManagerNote_ = nullptr;
};

}  // namespace dotaru
