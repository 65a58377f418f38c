#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace dotaru {

// Where the updater looks and whom it trusts; fixed when Dotaru is built.
struct UpdaterConfiguration {
  QUrl feedUrl;            // empty: no check, ever
  QByteArray publicKey;    // Ed25519, 32 bytes
  QString currentVersion;  // the running version, e.g. "1.2.0"
  QString downloadFolder;  // where verified packages are kept for the user

  // The feed address and key given to CMake (DOTARU_UPDATE_FEED_URL, DOTARU_UPDATE_PUBLIC_KEY).
  static UpdaterConfiguration fromBuild();
  // A usable feed (https, or http on loopback) and a key of the right size.
  bool isComplete() const;
  // HTTPS, or HTTP to a loopback address.
  static bool isAllowedUrl(const QUrl& url);
  // An address reached from another (a package from its feed, a redirect from its request):
  // HTTPS, or HTTP to a loopback address only when `from` is one too (the tests' server).
  static bool isAllowedUrl(const QUrl& url, const QUrl& from);
};

}  // namespace dotaru
