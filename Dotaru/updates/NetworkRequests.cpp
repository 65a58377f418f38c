/*
 * Starts the updater's GET requests and judges their replies by HTTP status. Each redirect is held
 * until a handler compares its target with the address first asked for.
 */
#include "Dotaru/updates/NetworkRequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Dotaru/updates/UpdaterConfiguration.h"

namespace dotaru::NetworkRequests {

QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url) {
  QNetworkRequest request(url);
  // With this policy Qt waits at each redirect for redirectAllowed(), which the handler below
  // emits or withholds by aborting.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  request.setTransferTimeout(30'000);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Dotaru/" DOTARU_VERSION));
  QNetworkReply* reply = network.get(request);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, url](const QUrl& target) {
    if (UpdaterConfiguration::isAllowedUrl(target, url)) emit reply->redirectAllowed();
    else reply->abort();
  });
  return reply;
}

bool succeeded(const QNetworkReply& reply) {
  return reply.error() == QNetworkReply::NoError &&
         reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

bool failedStatus(const QNetworkReply& reply) {
  // The attribute is invalid until a status has arrived, so a reply still waiting does not count
  // as failed.
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return status.isValid() && status.toInt() != 200;
}

}  // namespace dotaru::NetworkRequests
