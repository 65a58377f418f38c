#pragma once

#include <optional>

#include <QDateTime>
#include <QObject>

namespace dotaru {

// The update checker: created idle with the delegate, started when launching has finished. The
// menu and the About section read and change it through this; they signal only real changes.
class Updater : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Begins the scheduled checks. Called once at launch.
  virtual void start() = 0;

  // Whether an update feed is configured. Without one (the packaged copies) updates come with the
  // system's package manager, and the update items are not shown at all.
  virtual bool hasFeed() const = 0;

  // Whether a check can start now: drives "Check for Updates…" in the menu and the About section.
  virtual bool canCheck() const = 0;
  // A check the user asked for: every outcome is shown.
  virtual void checkForUpdates() = 0;

  virtual bool automaticallyChecksForUpdates() const = 0;
  virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
  virtual bool automaticallyDownloadsUpdates() const = 0;
  virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
  virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;

 signals:
  void canCheckChanged(bool canCheck);
  // Anything the update settings show changed: canCheck, a setting, the last check date.
  void changed();
};

}  // namespace dotaru
