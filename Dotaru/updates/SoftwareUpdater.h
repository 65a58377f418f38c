#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include "Dotaru/updates/UpdateItem.h"
#include "Dotaru/updates/UpdateUserDriver.h"
#include "Dotaru/updates/UpdaterConfiguration.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace dotaru {

class KeyValueStore;
class PackageDownload;

// Checks the feed, downloads and verifies a newer version and offers it through the user
// driver. It never runs what it downloads. Settings and the last check date live in the store.
class SoftwareUpdater : public QObject {
  Q_OBJECT

 public:
  static constexpr auto checkInterval = std::chrono::hours(24);

  SoftwareUpdater(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
                  QObject* parent = nullptr);
  ~SoftwareUpdater() override;

  // Started, a feed configured and no check running.
  bool canCheckForUpdates() const { return canCheck_; }

  // Begins the scheduled checks.
  void startUpdater();
  bool isStarted() const { return started_; }

  // A check the user asked for: every outcome is shown.
  void checkForUpdates();
  // A scheduled check: only a new version or a failed verification is shown.
  void checkForUpdatesInBackground();

  bool automaticallyChecksForUpdates() const;
  void setAutomaticallyChecksForUpdates(bool on);
  bool automaticallyDownloadsUpdates() const;
  void setAutomaticallyDownloadsUpdates(bool on);
  std::optional<QDateTime> lastUpdateCheckDate() const;

  const UpdaterConfiguration& configuration() const { return configuration_; }

 signals:
  void canCheckForUpdatesChanged(bool canCheck);
  void automaticallyChecksForUpdatesChanged();
  void automaticallyDownloadsUpdatesChanged();
  void lastUpdateCheckDateChanged();
  // A package passed every check (tests and logs).
  void updateVerified(const QString& path);

 private:
  void check(bool userInitiated);
  void feedArrived();
  void download(const UpdateItem& item);
  void downloadFinished(bool ok, UpdateError error);
  void fail(UpdateError error);
  void finishSession();
  void cancelSession();
  void scheduleNextCheck();
  void setLastUpdateCheckDate(const QDateTime& date);
  void updateCanCheck();

  KeyValueStore& store_;
  UpdaterConfiguration configuration_;
  UpdateUserDriver& driver_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* feedReply_ = nullptr;
  std::unique_ptr<PackageDownload> download_;
  QTimer scheduled_;
  bool started_ = false;
  bool inSession_ = false;
  bool userInitiated_ = false;
  bool showsProgress_ = false;  // the user is watching this session
  bool canCheck_ = false;
};

}  // namespace dotaru
