/*
 * Takes SoftwareUpdater, and AppUpdates around it, through update checks against a loopback HTTP
 * server, with feeds and packages signed by keys made for each test. RecordingDriver takes the
 * place of the windows: it notes each step as a short text and answers the offer by itself. A
 * typical test publishes a feed, starts the updater, runs one check to its end, then compares the
 * steps, the paths requested and the files left in the download folder. The tests at the end call
 * UpdateFeed, UpdateManifest and the address rule directly, without a server.
 */
#include <sodium.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Dotaru/updates/AppUpdates.h"
#include "Dotaru/updates/UpdateFeed.h"
#include "Dotaru/updates/UpdateManifest.h"
#include "DotaruCore/MemoryStore.h"
#include "LoopbackHttpServer.h"

namespace dotaru {
namespace {

// Writes down each window the updater asks for, and answers "Download" (or "Not Now").
class RecordingDriver : public UpdateUserDriver {
 public:
  void showChecking(std::function<void()> cancel) override {
    steps.push_back("checking");
    // Kept for the test that cancels; the other tests let the check run.
    this->cancel = std::move(cancel);
  }
  void showUpToDate() override { steps.push_back("up to date"); }
  void showUpdateFound(const UpdateItem& item, std::function<void(bool)> reply) override {
    steps.push_back("found " + item.version + ": " + item.notes);
    // Answers from the event loop, after this call has returned, as a click would. `download` is
    // copied now, so changing it later does not alter this answer.
    QTimer::singleShot(0, [reply, answer = download] { reply(answer); });
  }
  void showDownloadProgress(qint64, qint64, std::function<void()>) override {
    // How often progress is reported depends on how the bytes arrive, so reports in a row make one
    // step. There must be a step already, since back() needs one; in a user check "found" comes
    // first.
    if (steps.back() != "progress") steps.push_back("progress");
  }
  void showReadyToInstall(const UpdateItem& item, const QString& path) override {
    steps.push_back("ready " + item.version);
    readyPath = path;
  }
  void showError(UpdateError error) override {
    // Indexed by the value of the error, so the names must stay in the order of UpdateError's
    // enumerators.
    static const char* names[] = {"network", "invalid feed", "verification failed", "storage"};
    steps.push_back(QString("error: ") + names[static_cast<int>(error)]);
  }
  void dismiss() override { steps.push_back("dismiss"); }

  QStringList steps;
  bool download = true;
  QString readyPath;
  std::function<void()> cancel;
};

// A fresh signing pair for each object, so what one signs does not verify with the key of another;
// the tests use a second object as the wrong signer.
struct Keys {
  Keys() {
    // sodium_init gives 1 when the library was already initialised, as happens from the second
    // object on; only a negative value is a failure.
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(publicKey, secretKey);
  }
  QByteArray sign(const QByteArray& bytes) const {
    QByteArray signature(crypto_sign_BYTES, '\0');
    // A detached signature holds no copy of the message. Its length is fixed, so there is no need
    // to ask for it.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), secretKey);
    return signature;
  }
  QByteArray publicKeyBytes() const { return QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey); }

  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

// What a publisher signs for an entry, written out here as the format documents it.
QByteArray manifest(const QString& version, const QUrl& url, const QByteArray& package) {
  // Written without UpdateManifest::text, so that a change of the format there makes these tests
  // fail instead of changing both sides. The package "old" as version 1.1.0 at /old.deb gives
  // "file old.deb", "version 1.1.0" and "size 3".
  return "dotaru-update 1\nfile " + url.fileName().toUtf8() + "\nversion " + version.toUtf8() + "\nsize " +
         QByteArray::number(package.size()) + "\nsha256 " +
         QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() + "\n";
}

// An entry for the package, its bytes signed by `keys` and its manifest by `manifestKeys`
// (the same keys when not given).
QJsonObject feedEntry(const QString& version, const QUrl& url, const QByteArray& signedBytes, const Keys& keys,
                      const QString& notes = "Faster corrections.", const Keys* manifestKeys = nullptr) {
  // Size, checksum and both signatures describe `signedBytes`. What the server really sends is set
  // apart from it, which lets a test make the two differ.
  return {{"version", version},
          {"url", url.toString()},
          {"size", signedBytes.size()},
          {"sha256", QString(QCryptographicHash::hash(signedBytes, QCryptographicHash::Sha256).toHex())},
          {"signature", QString(keys.sign(signedBytes).toBase64())},
          {"manifestSignature",
           QString((manifestKeys ? *manifestKeys : keys).sign(manifest(version, url, signedBytes)).toBase64())},
          {"notes", notes}};
}

// Called with no entries it still gives a valid feed, one with an empty list of versions.
QByteArray feed(std::initializer_list<QJsonObject> entries) {
  QJsonArray versions;
  for (const auto& entry : entries) versions.append(entry);
  return QJsonDocument(QJsonObject{{"versions", versions}}).toJson();
}

// Keys, server, store and download folder are made anew for each test, so no setting, date or file
// passes from one to the next.
class UpdaterTest : public testing::Test {
 protected:
  UpdaterTest() {
    // The bytes go 0, 7, 14 and so on, starting again after 251 of them: the 36th step gives 252 %
    // 251 = 1. The content is the same in each run and covers many values.
    for (int i = 0; i < 200'000; ++i) package_.append(char(i * 7 % 251));
  }

  UpdaterConfiguration configuration() const {
    // 1.0.0 is the running version: the tests expect 1.1.0 and above to be offered, 1.0.0 and
    // 0.9.0 not.
    return {server_.url("/feed.json"), keys_.publicKeyBytes(), "1.0.0", downloads()};
  }
  QString downloads() const { return folder_.filePath("updates"); }
  // Hidden files are listed too, so a partial download left under a dotted name would show.
  QStringList downloadedFiles() const { return QDir(downloads()).entryList(QDir::Files | QDir::Hidden); }

  // Serves the package at /dotaru_1.2.0_amd64.deb and a feed announcing it, the package's bytes
  // signed by `signer`, its manifest by the right key.
  void publish(const QByteArray& served, const QByteArray& announced, const Keys& signer) {
    server_.serve("/dotaru_1.2.0_amd64.deb", {200, served, {}});
    // The lower version comes first and its package is not served, so an updater that took the
    // first newer entry would fail instead of finding 1.2.0.
    server_.serve("/feed.json",
                  {200,
                   feed({feedEntry("1.1.0", server_.url("/old.deb"), "old", keys_),
                         feedEntry("1.2.0", server_.url("/dotaru_1.2.0_amd64.deb"), announced, signer,
                                   "Faster corrections.", &keys_)}),
                   {}});
  }

  // A user check, to its end.
  void check(SoftwareUpdater& updater) {
    updater.checkForUpdates();
    EXPECT_FALSE(updater.canCheckForUpdates());  // one check at a time
    // The updater is free again only after the download and its verification, so the tests can
    // look at the files as soon as this returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return updater.canCheckForUpdates(); }, 10'000));
  }

  Keys keys_;
  QByteArray package_;
  LoopbackHttpServer server_;
  QTemporaryDir folder_;
  MemoryStore store_;
  RecordingDriver driver_;
};

TEST_F(UpdaterTest, WithoutAUsableFeedNothingIsEverFetched) {
  // In the ftp case the host is the loopback one, so the scheme alone has to be the reason for the
  // refusal.
  const struct {
    const char* name;
    UpdaterConfiguration configuration;
  } cases[] = {
      {"no feed", {QUrl(), keys_.publicKeyBytes(), "1.0.0", downloads()}},
      {"plain http elsewhere", {QUrl("http://example.com/feed.json"), keys_.publicKeyBytes(), "1.0.0", downloads()}},
      {"ftp", {QUrl("ftp://127.0.0.1/feed.json"), keys_.publicKeyBytes(), "1.0.0", downloads()}},
      {"no key", {server_.url("/feed.json"), QByteArray(), "1.0.0", downloads()}},
  };
  // With automatic checks on and no earlier check in the store, startUpdater would go to the feed
  // by itself if the configuration were usable.
  store_.setBool("dotaru.updates.automaticallyChecks", true);
  for (const auto& c : cases) {
    SoftwareUpdater updater(store_, c.configuration, driver_);
    updater.startUpdater();
    EXPECT_FALSE(updater.canCheckForUpdates()) << c.name;
    updater.checkForUpdates();
    // A request that should not be made needs some time to show up at the server.
    QTest::qWait(200);
  }
  EXPECT_TRUE(server_.requests().isEmpty());
  EXPECT_TRUE(driver_.steps.isEmpty());
}

TEST_F(UpdaterTest, CanCheckFollowsTheUpdaterOnceStarted) {
  AppUpdates app(store_, configuration(), driver_);
  Updater& updates = app;  // as the menu and the About section see it
  QSignalSpy changes(&updates, &Updater::canCheckChanged);
  QSignalSpy announced(&updates, &Updater::changed);
  EXPECT_FALSE(updates.canCheck());  // created without starting

  updates.start();
  EXPECT_TRUE(updates.canCheck());
  // Early enough, although the updater has started: automatic checks are off by default, so
  // nothing asks for the feed before the next line.
  server_.serve("/feed.json", {200, feed({}), {}});
  updates.checkForUpdates();
  EXPECT_FALSE(updates.canCheck());
  ASSERT_TRUE(QTest::qWaitFor([&] { return updates.canCheck(); }, 10'000));
  // The three are true from start(), false when the check begins and true when it ends.
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(changes[0][0].toBool(), true);
  EXPECT_EQ(changes[1][0].toBool(), false);
  EXPECT_EQ(changes[2][0].toBool(), true);
  EXPECT_GT(announced.count(), changes.count());  // the new last check date too
  EXPECT_TRUE(updates.lastUpdateCheckDate());
}

// The update items are shown only with a feed: the packaged copies have none.
TEST_F(UpdaterTest, HasAFeedOnlyWhenOneIsConfigured) {
  EXPECT_TRUE(AppUpdates(store_, configuration(), driver_).hasFeed());
  UpdaterConfiguration withoutFeed = configuration();
  withoutFeed.feedUrl = QUrl();
  EXPECT_FALSE(AppUpdates(store_, withoutFeed, driver_).hasFeed());
}

TEST_F(UpdaterTest, TheApplicationsSettingsAreTheUpdaters) {
  AppUpdates updates(store_, configuration(), driver_);
  QSignalSpy announced(&updates, &Updater::changed);
  updates.setAutomaticallyChecksForUpdates(true);
  updates.setAutomaticallyDownloadsUpdates(true);
  // The same value again announces nothing, hence two signals for three calls.
  updates.setAutomaticallyDownloadsUpdates(true);
  EXPECT_EQ(announced.count(), 2);
  EXPECT_TRUE(updates.automaticallyChecksForUpdates());
  EXPECT_TRUE(updates.automaticallyDownloadsUpdates());
  // A second updater, not the one inside `updates`, so the settings can have reached it only
  // through the store.
  SoftwareUpdater updater(store_, configuration(), driver_);
  EXPECT_TRUE(updater.automaticallyChecksForUpdates());
  EXPECT_TRUE(updater.automaticallyDownloadsUpdates());
  // Nothing was started, and turning automatic checks on does not count as a check.
  EXPECT_FALSE(updates.lastUpdateCheckDate());
}

TEST_F(UpdaterTest, UpToDateAndTheCheckIsRemembered) {
  // The same version, an older one and a newer one whose address is plain http on another host.
  // The last is properly signed, yet is passed over as if it were not in the feed.
  server_.serve("/feed.json", {200, feed({feedEntry("1.0.0", server_.url("/same.deb"), "same", keys_),
                                          feedEntry("0.9.0", server_.url("/older.deb"), "older", keys_),
                                          feedEntry("2.0.0", QUrl("http://example.com/elsewhere.deb"), "x", keys_)}),
                               {}});
  SoftwareUpdater updater(store_, configuration(), driver_);
  EXPECT_FALSE(updater.lastUpdateCheckDate());
  updater.startUpdater();
  check(updater);

  EXPECT_EQ(driver_.steps, (QStringList{"checking", "up to date"}));
  ASSERT_TRUE(updater.lastUpdateCheckDate());
  EXPECT_LT(updater.lastUpdateCheckDate()->secsTo(QDateTime::currentDateTimeUtc()), 10);
  // A second updater over the same store knows the date.
  SoftwareUpdater again(store_, configuration(), driver_);
  // Holds only if the stored date keeps the full precision of the one in memory.
  EXPECT_EQ(again.lastUpdateCheckDate(), updater.lastUpdateCheckDate());
  // One request in all: no package was fetched, and the second updater, not started, asked for
  // nothing.
  EXPECT_EQ(server_.requests(), QStringList{"/feed.json"});
}

TEST_F(UpdaterTest, OffersVerifiesAndKeepsANewVersion) {
  publish(package_, package_, keys_);
  SoftwareUpdater updater(store_, configuration(), driver_);
  QSignalSpy verified(&updater, &SoftwareUpdater::updateVerified);
  updater.startUpdater();
  check(updater);

  // "found" names 1.2.0 although 1.1.0 is newer than the running version as well: the highest
  // version is offered.
  EXPECT_EQ(driver_.steps, (QStringList{"checking", "found 1.2.0: Faster corrections.", "progress", "ready 1.2.0"}));
  ASSERT_EQ(verified.count(), 1);
  EXPECT_EQ(driver_.readyPath, downloads() + "/dotaru_1.2.0_amd64.deb");
  QFile kept(driver_.readyPath);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), package_);
  // The kept package must not be executable for anyone.
  EXPECT_FALSE(kept.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  // Nothing else may stay in the folder, such as a partial file from the download.
  EXPECT_EQ(downloadedFiles(), QStringList{"dotaru_1.2.0_amd64.deb"});
}

TEST_F(UpdaterTest, NotNowDownloadsNothing) {
  publish(package_, package_, keys_);
  driver_.download = false;
  SoftwareUpdater updater(store_, configuration(), driver_);
  updater.startUpdater();
  check(updater);

  EXPECT_EQ(driver_.steps, (QStringList{"checking", "found 1.2.0: Faster corrections."}));
  // The package's address is not touched before the user has agreed.
  EXPECT_EQ(server_.requests(), QStringList{"/feed.json"});
}

TEST_F(UpdaterTest, RefusesAndDeletesATamperedPackage) {
  QByteArray altered = package_;
  // Flips one bit and keeps the length, so the size cannot give the change away; the checksum and
  // the signature have to.
  altered[1000] = char(altered[1000] ^ 1);
  const Keys otherKeys;
  const struct {
    const char* name;
    QByteArray served;
    QByteArray announced;  // what the feed's size, checksum and signature describe
    const Keys& signer;
  } cases[] = {
      {"a byte changed", altered, package_, keys_},
      {"signed by someone else", package_, package_, otherKeys},
      {"longer than announced", package_ + "tail", package_, keys_},
      {"shorter than announced", package_.left(1000), package_, keys_},
  };
  // In the second case size and checksum are right and only the signature is wrong. In the last
  // two the length differs already: 200,004 and 1,000 bytes where 200,000 were announced.
  for (const auto& c : cases) {
    driver_.steps.clear();
    publish(c.served, c.announced, c.signer);
    SoftwareUpdater updater(store_, configuration(), driver_);
    QSignalSpy verified(&updater, &SoftwareUpdater::updateVerified);
    updater.startUpdater();
    check(updater);
    // The offer is made in each case, because the feed entry and its manifest agree with each
    // other. The fault shows only in the downloaded package.
    EXPECT_EQ(driver_.steps.value(1), "found 1.2.0: Faster corrections.") << c.name;
    EXPECT_EQ(driver_.steps.last(), "error: verification failed") << c.name;
    EXPECT_EQ(verified.count(), 0) << c.name;
    // A refused package must not stay where it could be opened by hand.
    EXPECT_TRUE(downloadedFiles().isEmpty()) << c.name << ": " << downloadedFiles().join(", ").toStdString();
  }
}

// Whoever controls the feed cannot pass an old, validly signed package off as a new version:
// the signed manifest names the version, the file, its size and checksum.
TEST_F(UpdaterTest, AnEntryItsManifestDoesNotVouchForIsNeverOffered) {
  const QByteArray oldPackage = "the old package, validly signed";
  const QUrl oldUrl = server_.url("/dotaru_0.9.0_amd64.deb");
  server_.serve("/dotaru_0.9.0_amd64.deb", {200, oldPackage, {}});
  const Keys otherKeys;
  // Takes the entry by value, so `old` stays as it is for the next case. An undefined value stands
  // for a missing field.
  const auto changed = [](QJsonObject entry, const char* key, QJsonValue value) {
    if (value.isUndefined()) entry.remove(key);
    else entry.insert(key, value);
    return entry;
  };
  // Consistent in itself: its manifest is signed for version 0.9.0 and for the file name in
  // `oldUrl`. With the version changed to 9.9.9, the text to verify is no longer the one that was
  // signed.
  const QJsonObject old = feedEntry("0.9.0", oldUrl, oldPackage, keys_);
  const struct {
    const char* name;
    QJsonObject entry;
  } cases[] = {
      {"an old package announced as a new version", changed(old, "version", "9.9.9")},
      {"renamed", changed(old, "url", server_.url("/dotaru_9.9.9_amd64.deb").toString())},
      {"no manifest signature", changed(feedEntry("9.9.9", oldUrl, oldPackage, keys_), "manifestSignature",
                                        QJsonValue::Undefined)},
      {"manifest signed by someone else", feedEntry("9.9.9", oldUrl, oldPackage, keys_, "", &otherKeys)},
  };
  for (const auto& c : cases) {
    driver_.steps.clear();
    server_.serve("/feed.json", {200, feed({c.entry}), {}});
    SoftwareUpdater updater(store_, configuration(), driver_);
    updater.startUpdater();
    check(updater);
    // Such an entry is passed over without an error, so the check ends as if the feed had nothing
    // new.
    EXPECT_EQ(driver_.steps, (QStringList{"checking", "up to date"})) << c.name;
    EXPECT_TRUE(downloadedFiles().isEmpty()) << c.name;
  }
  // The package is served and its own signature is valid, so fetching it would have succeeded. The
  // decision has to fall before any download.
  EXPECT_FALSE(server_.requests().contains("/dotaru_0.9.0_amd64.deb"));
}

// Only "200 OK" carries the package: anything else is a failed download, never a package
// that failed its verification.
TEST_F(UpdaterTest, APackageAnsweredWithAnotherStatusIsANetworkError) {
  // 206 and 203 carry the complete, correct package here, so the status is the only possible
  // reason to refuse it.
  const LoopbackHttpServer::Answer answers[] = {{204, "", {}}, {206, package_, {}}, {203, package_, {}}};
  for (const auto& answer : answers) {
    driver_.steps.clear();
    publish(package_, package_, keys_);
    // Replaces the good answer that publish() has just set for this path; the feed stays valid, so
    // the update is still offered.
    server_.serve("/dotaru_1.2.0_amd64.deb", answer);
    SoftwareUpdater updater(store_, configuration(), driver_);
    updater.startUpdater();
    check(updater);
    EXPECT_EQ(driver_.steps.last(), "error: network") << answer.status;
    EXPECT_TRUE(downloadedFiles().isEmpty()) << answer.status;
  }
}

TEST_F(UpdaterTest, TellsWhatWentWrong) {
  // The partial feed has valid content and fails for its status alone. The redirect leads to plain
  // http on another host, which counts as a network error and not as an invalid feed.
  const struct {
    const char* name;
    LoopbackHttpServer::Answer feedAnswer;
    const char* step;
  } cases[] = {
      {"missing feed", {404, "gone", {}}, "error: network"},
      {"server error", {500, "", {}}, "error: network"},
      {"not a feed", {200, "<html>hello</html>", {}}, "error: invalid feed"},
      {"no versions", {200, "{\"items\": []}", {}}, "error: invalid feed"},
      {"redirected off this machine", {302, "", "Location: http://192.0.2.1/feed.json\r\n"}, "error: network"},
      {"no content", {204, "", {}}, "error: network"},
      {"a partial feed", {206, feed({}), {}}, "error: network"},
  };
  for (const auto& c : cases) {
    driver_.steps.clear();
    server_.serve("/feed.json", c.feedAnswer);
    SoftwareUpdater updater(store_, configuration(), driver_);
    updater.startUpdater();
    check(updater);
    // Exactly two steps: one error per check, and nothing shown after it.
    EXPECT_EQ(driver_.steps, (QStringList{"checking", c.step})) << c.name;
  }
}

TEST_F(UpdaterTest, AMissingPackageIsANetworkError) {
  publish(package_, package_, keys_);
  // After publish(), which would otherwise put the package back at this path.
  server_.serve("/dotaru_1.2.0_amd64.deb", {404, "gone", {}});
  SoftwareUpdater updater(store_, configuration(), driver_);
  updater.startUpdater();
  check(updater);
  EXPECT_EQ(driver_.steps.last(), "error: network");
  EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(UpdaterTest, CancellingEndsTheCheckQuietly) {
  server_.serve("/feed.json", {200, feed({}), {}});
  SoftwareUpdater updater(store_, configuration(), driver_);
  updater.startUpdater();
  updater.checkForUpdates();
  ASSERT_TRUE(driver_.cancel);
  // The event loop has not run since the check began, so no answer has been handled yet and the
  // cancellation comes first.
  driver_.cancel();
  // Free again at once, without waiting for the network.
  EXPECT_TRUE(updater.canCheckForUpdates());
  // Leaves time for a late answer from the server, which must not add a step: no result, no error
  // and no dismissal.
  QTest::qWait(300);
  EXPECT_EQ(driver_.steps, QStringList{"checking"});
}

TEST_F(UpdaterTest, AutomaticChecksRunAtMostOnceADay) {
  server_.serve("/feed.json", {200, feed({}), {}});
  {
    // Each updater lives in a block of its own, so that it is gone before the store is changed for
    // the next part.
    SoftwareUpdater updater(store_, configuration(), driver_);
    updater.startUpdater();  // automatic checks off
    QTest::qWait(300);
  }
  EXPECT_TRUE(server_.requests().isEmpty());

  store_.setBool("dotaru.updates.automaticallyChecks", true);
  // Written under the updater's own key as ISO text with milliseconds, to stand for a check an
  // hour ago, well within a day.
  store_.setData("dotaru.updates.lastCheckDate",
                 QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs).toStdString());
  {
    SoftwareUpdater updater(store_, configuration(), driver_);
    updater.startUpdater();  // checked an hour ago
    QTest::qWait(300);
  }
  EXPECT_TRUE(server_.requests().isEmpty());

  store_.setData("dotaru.updates.lastCheckDate",
                 QDateTime::currentDateTimeUtc().addDays(-2).toString(Qt::ISODateWithMs).toStdString());
  SoftwareUpdater updater(store_, configuration(), driver_);
  updater.startUpdater();
  // The request is awaited first, since canCheckForUpdates() may also be true before the check has
  // begun.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !server_.requests().isEmpty(); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return updater.canCheckForUpdates(); }, 5000));
  EXPECT_TRUE(driver_.steps.isEmpty());  // up to date: a background check says nothing
  EXPECT_LT(updater.lastUpdateCheckDate()->secsTo(QDateTime::currentDateTimeUtc()), 10);
}

TEST_F(UpdaterTest, AutomaticDownloadOffersOnlyAVerifiedPackage) {
  publish(package_, package_, keys_);
  SoftwareUpdater updater(store_, configuration(), driver_);
  updater.setAutomaticallyChecksForUpdates(true);
  updater.setAutomaticallyDownloadsUpdates(true);
  updater.startUpdater();
  // Both halves are needed: a step shows that the check got somewhere, the other that it has
  // ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !driver_.steps.isEmpty() && updater.canCheckForUpdates(); }, 10'000));
  // No "checking", "found" or "progress": an automatic download speaks up only once the package is
  // verified.
  EXPECT_EQ(driver_.steps, QStringList{"ready 1.2.0"});

  driver_.steps.clear();
  // Takes the verified package away, so the second check cannot do with the copy from the first.
  QFile::remove(driver_.readyPath);
  // Served one byte longer than the feed announces: 200,001 instead of 200,000.
  publish(package_ + "x", package_, keys_);
  // Checks now, although the last check was moments ago; the limit of one a day does not hold for
  // a direct call.
  updater.checkForUpdatesInBackground();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !driver_.steps.isEmpty() && updater.canCheckForUpdates(); }, 10'000));
  EXPECT_EQ(driver_.steps, QStringList{"error: verification failed"});
}

TEST_F(UpdaterTest, SettingsLiveInTheStore) {
  SoftwareUpdater updater(store_, configuration(), driver_);
  EXPECT_FALSE(updater.automaticallyChecksForUpdates());
  EXPECT_FALSE(updater.automaticallyDownloadsUpdates());
  QSignalSpy checksChanged(&updater, &SoftwareUpdater::automaticallyChecksForUpdatesChanged);
  updater.setAutomaticallyChecksForUpdates(true);
  updater.setAutomaticallyChecksForUpdates(true);
  updater.setAutomaticallyDownloadsUpdates(true);
  // The second call set the value already there, so one signal comes from two calls.
  EXPECT_EQ(checksChanged.count(), 1);
  // The keys are part of what is checked: under another name, settings already stored would no
  // longer be found.
  EXPECT_EQ(store_.object("dotaru.updates.automaticallyChecks"), KeyValueStore::Value(true));
  EXPECT_EQ(store_.object("dotaru.updates.automaticallyDownloads"), KeyValueStore::Value(true));
  SoftwareUpdater again(store_, configuration(), driver_);
  EXPECT_TRUE(again.automaticallyChecksForUpdates());
  EXPECT_TRUE(again.automaticallyDownloadsUpdates());
}

TEST(UpdateFeedTest, ComparesVersionsByNumber) {
  // Compared as text, 1.10 would come before 1.9; part by part, 10 is greater than 9.
  EXPECT_GT(UpdateFeed::compareVersions("1.10", "1.9"), 0);
  // Missing parts count as zero, so 1.2 and 1.2.0 are the same version.
  EXPECT_EQ(UpdateFeed::compareVersions("1.2", "1.2.0"), 0);
  EXPECT_LT(UpdateFeed::compareVersions("0.9.9", "1"), 0);
}

// The publisher's side of the manifest: exactly these lines.
TEST(UpdateFeedTest, TheManifestNamesWhatTheDecisionUses) {
  UpdateItem item;
  item.version = "1.2.0";
  // The query is not part of the file name, so it must not appear in the manifest.
  item.url = QUrl("https://example.org/releases/dotaru_1.2.0_amd64.deb?mirror=2");
  item.size = 123456;
  // 64 hexadecimal digits for the 32 bytes of a SHA-256. The leading 00 would be lost if the bytes
  // were written as a number.
  item.sha256 = QByteArray::fromHex("00ff" + QByteArray(60, 'a'));
  EXPECT_EQ(UpdateManifest::text(item), "dotaru-update 1\nfile dotaru_1.2.0_amd64.deb\nversion 1.2.0\nsize 123456\n"
                                        "sha256 00ff" + QByteArray(60, 'a') + "\n");
}

// A package address, or a redirect, reached from another address.
TEST(UpdateFeedTest, PlainHttpOnlyOnLoopbackAndOnlyFromLoopback) {
  // Read as "may this address be used when it comes from that one". https may be reached from
  // https or from loopback. Plain http needs loopback at both ends, by name or by number. The last
  // row refuses even https when it comes from plain http on another host.
  const struct {
    const char* url;
    const char* from;
    bool allowed;
  } cases[] = {
      {"https://example.org/d.deb", "https://example.org/feed.json", true},
      {"https://mirror.example.net/d.deb", "http://127.0.0.1:8080/feed.json", true},
      {"http://127.0.0.1:8080/d.deb", "http://127.0.0.1:8080/feed.json", true},
      {"http://localhost/d.deb", "http://[::1]/feed.json", true},
      {"http://127.0.0.1:8080/d.deb", "https://example.org/feed.json", false},
      {"http://example.org/d.deb", "https://example.org/feed.json", false},
      {"http://example.org/d.deb", "http://127.0.0.1/feed.json", false},
      {"ftp://example.org/d.deb", "https://example.org/feed.json", false},
      {"https://example.org/d.deb", "http://example.org/feed.json", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UpdaterConfiguration::isAllowedUrl(QUrl(c.url), QUrl(c.from)), c.allowed) << c.url << " from " << c.from;
}

TEST(UpdateFeedTest, PassesOverEntriesWithABadField) {
  const Keys keys;
  // Its package is the five bytes of "bytes", which gives the size checked at the end and tells
  // this entry from the spoilt ones.
  const QJsonObject good = feedEntry("1.2.0", QUrl("https://example.org/d.deb"), "bytes", keys);
  const auto with = [&](const char* key, QJsonValue value) {
    QJsonObject entry = good;
    if (value.isUndefined()) entry.remove(key);
    else entry.insert(key, value);
    return entry;
  };
  // Each entry after the first differs from `good` in one field, so that field alone must be
  // enough to drop it.
  const auto items = UpdateFeed::parse(feed({
      good,
      with("version", "1.2-beta"),
      with("url", "http://example.org/d.deb"),
      with("url", "file:///etc/passwd"),
      with("size", 0),
      with("size", QJsonValue::Undefined),
      with("sha256", "abc"),
      with("signature", "bm90IDY0IGJ5dGVz"),
      with("signature", "!!"),
      with("manifestSignature", QJsonValue::Undefined),
      with("manifestSignature", "bm90IDY0IGJ5dGVz"),
  }));
  // A bad entry does not spoil the feed: the result is there and holds the one good entry.
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().size, 5);
  // Without the object around the versions there is no feed at all, which is told apart from a
  // feed with no usable entry.
  EXPECT_FALSE(UpdateFeed::parse("[]"));
}

}  // namespace
}  // namespace dotaru
