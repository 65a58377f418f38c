/*
 * Runs update sessions, one at a time: fetch the feed, pick the newest acceptable item, ask the
 * user or go on silently, download, and report to the driver. A session begins in check(), which a
 * user request or the timer reaches, and ends in finishSession(), which drops the download and the
 * reply and allows the next check. inSession_ guards this, and canCheck_ is derived from it. The
 * settings and the last check date live in the store, and the timer is set from them.
 */
#include "Dotaru/updates/SoftwareUpdater.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "Dotaru/updates/NetworkRequests.h"
#include "Dotaru/updates/PackageDownload.h"
#include "Dotaru/updates/UpdateFeed.h"
#include "Dotaru/updates/UpdateManifest.h"
#include "DotaruCore/KeyValueStore.h"

namespace dotaru {
namespace {

constexpr std::string_view automaticallyChecksKey = "dotaru.updates.automaticallyChecks";
constexpr std::string_view automaticallyDownloadsKey = "dotaru.updates.automaticallyDownloads";
constexpr std::string_view lastCheckDateKey = "dotaru.updates.lastCheckDate";

// A missing value or one of another type reads as false, so automatic checks and downloads are off
// until they are switched on.
bool storedBool(const KeyValueStore& store, std::string_view key) {
  const auto value = store.object(key);
  return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

}  // namespace

SoftwareUpdater::SoftwareUpdater(KeyValueStore& store, UpdaterConfiguration configuration, UpdateUserDriver& driver,
                                 QObject* parent)
    : QObject(parent), store_(store), configuration_(std::move(configuration)), driver_(driver) {
  scheduled_.setSingleShot(true);
  connect(&scheduled_, &QTimer::timeout, this, &SoftwareUpdater::checkForUpdatesInBackground);
}

SoftwareUpdater::~SoftwareUpdater() {
  // A reply that finishes during destruction must not call feedArrived() on an object that is
  // going away.
  if (feedReply_) feedReply_->disconnect(this);
}

void SoftwareUpdater::startUpdater() {
  if (started_) return;
  started_ = true;
  updateCanCheck();
  scheduleNextCheck();
}

void SoftwareUpdater::checkForUpdates() { check(true); }

void SoftwareUpdater::checkForUpdatesInBackground() {
  // The running session has already stored its start as the last check date, so this waits out the
  // rest of the interval.
  if (inSession_) return scheduleNextCheck();
  check(false);
}

bool SoftwareUpdater::automaticallyChecksForUpdates() const { return storedBool(store_, automaticallyChecksKey); }

void SoftwareUpdater::setAutomaticallyChecksForUpdates(bool on) {
  if (on == automaticallyChecksForUpdates()) return;
  store_.setBool(automaticallyChecksKey, on);
  // Switching on may start a check right away, if the last one is older than the interval or there
  // was none; switching off just stops the timer.
  scheduleNextCheck();
  emit automaticallyChecksForUpdatesChanged();
}

bool SoftwareUpdater::automaticallyDownloadsUpdates() const { return storedBool(store_, automaticallyDownloadsKey); }

void SoftwareUpdater::setAutomaticallyDownloadsUpdates(bool on) {
  if (on == automaticallyDownloadsUpdates()) return;
  store_.setBool(automaticallyDownloadsKey, on);
  emit automaticallyDownloadsUpdatesChanged();
}

std::optional<QDateTime> SoftwareUpdater::lastUpdateCheckDate() const {
  const auto data = store_.data(lastCheckDateKey);
  if (!data) return std::nullopt;
  const QDateTime date = QDateTime::fromString(QString::fromStdString(*data), Qt::ISODateWithMs);
  return date.isValid() ? std::optional(date) : std::nullopt;
}

void SoftwareUpdater::setLastUpdateCheckDate(const QDateTime& date) {
  store_.setData(lastCheckDateKey, date.toUTC().toString(Qt::ISODateWithMs).toStdString());
  emit lastUpdateCheckDateChanged();
}

void SoftwareUpdater::scheduleNextCheck() {
  scheduled_.stop();
  if (!started_ || !configuration_.isComplete() || !automaticallyChecksForUpdates()) return;
  const auto interval = std::chrono::milliseconds(checkInterval);
  auto wait = std::chrono::milliseconds(0);
  // Without a stored date the wait stays 0. A check three hours ago leaves the interval less three
  // hours, and one older than the interval gives 0 again.
  if (const auto last = lastUpdateCheckDate()) {
    const auto since = std::chrono::milliseconds(last->msecsTo(QDateTime::currentDateTimeUtc()));
    // A last check "in the future" (the clock went back) counts as just now.
    wait = since < std::chrono::milliseconds(0) ? interval : std::max(interval - since, wait);
  }
  scheduled_.start(wait);
}

void SoftwareUpdater::updateCanCheck() {
  const bool can = started_ && configuration_.isComplete() && !inSession_;
  if (can == canCheck_) return;
  canCheck_ = can;
  emit canCheckForUpdatesChanged(can);
}

void SoftwareUpdater::check(bool userInitiated) {
  // This one flag covers three conditions: started, configuration complete, no session running.
  if (!canCheck_) return;
  inSession_ = true;
  userInitiated_ = userInitiated;
  showsProgress_ = userInitiated;
  updateCanCheck();
  // Stored before the request goes out, so a failed check counts too and is not repeated until the
  // interval has passed. The timer is set afterwards because its wait is computed from this date.
  setLastUpdateCheckDate(QDateTime::currentDateTimeUtc());
  scheduleNextCheck();
  if (userInitiated) driver_.showChecking([this] { cancelSession(); });
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  feedReply_ = NetworkRequests::get(*network_, configuration_.feedUrl);
  connect(feedReply_, &QNetworkReply::downloadProgress, this, [this](qint64 received) {
    // Aborting makes the reply finish with an error, so feedArrived() ends the session as a
    // network failure.
    if (received > UpdateFeed::maxFeedSize) feedReply_->abort();  // not a feed: stop reading
  });
  connect(feedReply_, &QNetworkReply::finished, this, [this] { feedArrived(); });
}

void SoftwareUpdater::feedArrived() {
  // Cleared here so that finishSession() does not abort a reply that has already finished.
  QNetworkReply* reply = std::exchange(feedReply_, nullptr);
  reply->deleteLater();
  const bool ok = NetworkRequests::succeeded(*reply);
  // One byte over the limit is enough to tell a body that is too long from one that just fits.
  const QByteArray body = ok ? reply->read(UpdateFeed::maxFeedSize + 1) : QByteArray();
  if (!ok || body.size() > UpdateFeed::maxFeedSize) return fail(UpdateError::network);
  auto items = UpdateFeed::parse(body);
  if (!items) return fail(UpdateError::invalidFeed);
  // Only what the key vouches for (version, size and checksum alike), from where the feed is.
  std::erase_if(*items, [this](const UpdateItem& item) {
    return !UpdaterConfiguration::isAllowedUrl(item.url, configuration_.feedUrl) ||
           !UpdateManifest::isSigned(item, configuration_.publicKey);
  });
  // Chosen after the filter, so a newer entry that was rejected cannot hide an older acceptable
  // one.
  const auto item = UpdateFeed::newest(*items, configuration_.currentVersion);
  if (!item) {
    if (userInitiated_) driver_.showUpToDate();
    return finishSession();
  }
  // showsProgress_ is still false on this path, so the download runs without progress windows.
  if (!userInitiated_ && automaticallyDownloadsUpdates()) return download(*item);
  // The item is copied into the callback, because the answer may come after this function and its
  // list are gone.
  driver_.showUpdateFound(*item, [this, item = *item](bool yes) {
    // The session may have ended before the user answers.
    if (!inSession_) return;
    if (!yes) return finishSession();
    showsProgress_ = true;
    download(item);
  });
}

void SoftwareUpdater::download(const UpdateItem& item) {
  download_ = std::make_unique<PackageDownload>(*network_, item, configuration_.downloadFolder, configuration_.publicKey);
  connect(download_.get(), &PackageDownload::progress, this, [this](qint64 received, qint64 total) {
    if (showsProgress_) driver_.showDownloadProgress(received, total, [this] { cancelSession(); });
  });
  connect(download_.get(), &PackageDownload::finished, this, &SoftwareUpdater::downloadFinished);
  // Shown before start(), which can fail at once and end the session from within the call.
  if (showsProgress_) driver_.showDownloadProgress(0, item.size, [this] { cancelSession(); });
  download_->start();
}

void SoftwareUpdater::downloadFinished(bool ok, UpdateError error) {
  // Copies, because finishSession() gives up the download that owns both.
  const UpdateItem item = download_->item();
  const QString path = download_->path();
  // A failed verification is always told, even after a silent download.
  if (!ok && (showsProgress_ || error == UpdateError::verificationFailed)) driver_.showError(error);
  if (ok) emit updateVerified(path);
  if (ok) driver_.showReadyToInstall(item, path);
  finishSession();
}

void SoftwareUpdater::fail(UpdateError error) {
  // A background check fails silently; the next one comes with the timer.
  if (userInitiated_) driver_.showError(error);
  finishSession();
}

void SoftwareUpdater::cancelSession() {
  if (!inSession_) return;
  // cancel() emits no finished signal, so downloadFinished() will not run and the session has to
  // be ended here.
  if (download_) download_->cancel();
  finishSession();
}

void SoftwareUpdater::finishSession() {
  // Called from the download's own signal: let it finish before it goes.
  if (download_) download_.release()->deleteLater();
  if (feedReply_) {
    // abort() emits finished; while still connected, that would lead back into feedArrived() in
    // the middle of the cleanup.
    feedReply_->disconnect(this);
    feedReply_->abort();
    std::exchange(feedReply_, nullptr)->deleteLater();
  }
  inSession_ = false;
  // Must follow the reset of inSession_, from which the new value is computed; listeners may then
  // start another check.
  updateCanCheck();
}

}  // namespace dotaru
