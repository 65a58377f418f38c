#include "Dotaru/updates/NetworkRequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Dotaru/updates/UpdaterConfiguration.h"

namespace dotaru::NetworkRequests {

QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  request.setTransferTimeout(30'000);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Dotaru/" DOTARU_VERSION));
  QNetworkReply* reply = network.get(request);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
    if (UpdaterConfiguration::isAllowedUrl(target)) emit reply->redirectAllowed();
    else reply->abort();
  });
  return reply;
}

}  // namespace dotaru::NetworkRequests
