/*
 * Gathers the updater's settings from build-time macros and the environment, and holds the address
 * rule that isComplete() and the feed parser both apply.
 */
#include "Dotaru/updates/UpdaterConfiguration.h"

#include <QDir>
#include <QHostAddress>

namespace dotaru {

UpdaterConfiguration UpdaterConfiguration::fromBuild() {
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  // An unset or relative XDG_CACHE_HOME is ignored: "cache" falls back to .cache in the home
  // folder, while "/var/c" is kept.
  if (!cache.startsWith('/')) cache = QDir::homePath() + "/.cache";
  return {QUrl(QStringLiteral(DOTARU_UPDATE_FEED_URL)),
          QByteArray::fromBase64(QByteArrayLiteral(DOTARU_UPDATE_PUBLIC_KEY)),
          QStringLiteral(DOTARU_VERSION),
          cache + "/dotaru/updates"};
}

bool UpdaterConfiguration::isComplete() const {
  return isAllowedUrl(feedUrl) && publicKey.size() == 32 && !downloadFolder.isEmpty();
}

bool UpdaterConfiguration::isAllowedUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == "https") return true;
  // Plain HTTP only to this machine: the tests' server.
  if (url.scheme() != "http") return false;
  if (url.host() == "localhost") return true;
  // No name lookup happens: a host name that is not a literal address gives a null QHostAddress,
  // which is not loopback.
  return QHostAddress(url.host()).isLoopback();
}

bool UpdaterConfiguration::isAllowedUrl(const QUrl& url, const QUrl& from) {
  if (!isAllowedUrl(url) || !isAllowedUrl(from)) return false;
  // Both addresses passed the single-address rule, so http here means loopback. Going from https
  // to http is refused even on this machine.
  return url.scheme() == "https" || from.scheme() == "http";
}

}  // namespace dotaru
