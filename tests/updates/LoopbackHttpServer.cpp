/*
 * Answers HTTP requests from a table of paths and closes the connection after each reply. It works
 * on signals alone, so it needs a running event loop.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>

namespace dotaru {

LoopbackHttpServer::LoopbackHttpServer() {
  // Without a port given, the system picks a free one; url() puts it into the addresses.
  server_.listen(QHostAddress::LocalHost);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QUrl LoopbackHttpServer::url(const QString& path) const {
  return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LoopbackHttpServer::answer(QTcpSocket* socket) {
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  // A request may arrive in pieces. They are gathered in a property of the socket until the empty
  // line that ends the headers.
  if (!request.contains("\r\n\r\n")) return;
  const QString path = QString::fromLatin1(request.split(' ').value(1));
  requests_.append(path);
  const auto found = answers_.find(path);
  // Unknown paths get a 404, but are recorded all the same.
  const Answer reply = found != answers_.end() ? found->second : Answer{404, "not found", {}};
  socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Length: " +
                QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n" +
                reply.body);
  socket->disconnectFromHost();
}

}  // namespace dotaru
