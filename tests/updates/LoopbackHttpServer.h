#pragma once

#include <map>

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace dotaru {

// A tiny HTTP/1.1 server on 127.0.0.1 for the updater's tests: fixed answers by path.
class LoopbackHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray extraHeaders;  // "Location: …\r\n"
  };

  LoopbackHttpServer();

  QUrl url(const QString& path) const;
  void serve(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
  // Every path asked for, in order.
  const QStringList& requests() const { return requests_; }

 private:
  void answer(QTcpSocket* socket);

  QTcpServer server_;
  std::map<QString, Answer> answers_;
  QStringList requests_;
};

}  // namespace dotaru
