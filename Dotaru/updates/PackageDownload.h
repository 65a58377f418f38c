#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>

#include "Dotaru/updates/UpdateItem.h"
#include "Dotaru/updates/UpdateError.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace dotaru {

// Fetches one package into the download folder and verifies it. Until it has passed, the file
// is a ".part" file; one that fails is deleted. Emits finished exactly once, unless cancelled.
class PackageDownload : public QObject {
  Q_OBJECT

 public:
  PackageDownload(QNetworkAccessManager& network, UpdateItem item, QString folder, QByteArray publicKey,
                  QObject* parent = nullptr);
  ~PackageDownload() override;

  void start();
  // Stops and deletes what was fetched; finished is not emitted.
  void cancel();

  const UpdateItem& item() const { return item_; }
  // Where the verified package is, once finished(true).
  const QString& path() const { return path_; }

 signals:
  void progress(qint64 received, qint64 total);
  void finished(bool ok, dotaru::UpdateError error);

 private:
  void received();
  void done();
  void fail(UpdateError error);
  QString fileName() const;

  QNetworkAccessManager& network_;
  UpdateItem item_;
  QString folder_;
  QByteArray publicKey_;
  QString path_;
  QFile part_;
  QPointer<QNetworkReply> reply_;
  qint64 written_ = 0;
  bool verified_ = false;  // kept at path_ from then on
};

}  // namespace dotaru
