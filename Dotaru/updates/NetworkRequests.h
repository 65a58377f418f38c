#pragma once

#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace dotaru {

// GET requests that follow a redirect only to an address the updater accepts
// (HTTPS, or HTTP on loopback), and give up after a quiet half minute.
namespace NetworkRequests {

QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url);

}  // namespace NetworkRequests
}  // namespace dotaru
