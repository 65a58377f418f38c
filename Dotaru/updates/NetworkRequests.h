#pragma once

#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace dotaru {

// GET requests that follow a redirect only to an address the updater accepts (HTTPS, or HTTP
// on loopback when the request itself was), and give up after a quiet half minute.
namespace NetworkRequests {

QNetworkReply* get(QNetworkAccessManager& network, const QUrl& url);
// Whether the reply is a plain success, 200 OK: any other status (204, 206, a redirect not
// followed, an error) is a failed request whatever its body.
bool succeeded(const QNetworkReply& reply);
// Whether the reply has answered with a status other than 200 OK already.
bool failedStatus(const QNetworkReply& reply);

}  // namespace NetworkRequests
}  // namespace dotaru
