#include "Dotaru/updates/PackageDownload.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include "Dotaru/updates/NetworkRequests.h"
#include "Dotaru/updates/PackageVerifier.h"

namespace dotaru {

PackageDownload::PackageDownload(QNetworkAccessManager& network, UpdateItem item, QString folder,
                                 QByteArray publicKey, QObject* parent)
    : QObject(parent),
      network_(network),
      item_(std::move(item)),
      folder_(std::move(folder)),
      publicKey_(std::move(publicKey)) {}

PackageDownload::~PackageDownload() { cancel(); }

QString PackageDownload::fileName() const {
  // Only the last part of the address, and only plain characters: the feed chooses no paths here.
  QString name = QFileInfo(item_.url.path()).fileName();
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._+~-]")), QStringLiteral("_"));
  if (name.isEmpty() || name.startsWith('.')) name = "dotaru-" + item_.version + ".package";
  return name;
}

void PackageDownload::start() {
  path_ = folder_ + "/" + fileName();
  part_.setFileName(path_ + ".part");
  if (!QDir().mkpath(folder_) || !part_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    part_.remove();
    emit finished(false, UpdateError::storage);
    return;
  }
  // Readable, never executable: the package is handed to an installer, not run.
  part_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
  reply_ = NetworkRequests::get(network_, item_.url);
  connect(reply_, &QNetworkReply::readyRead, this, &PackageDownload::received);
  connect(reply_, &QNetworkReply::finished, this, &PackageDownload::done);
}

void PackageDownload::cancel() {
  if (reply_) {
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
  }
  if (part_.isOpen()) part_.close();
  if (!verified_) part_.remove();
}

void PackageDownload::received() {
  const QByteArray bytes = reply_->readAll();
  written_ += bytes.size();
  // An error page or a partial answer is not the package: dropped, and done() says so. One
  // longer than the package is not read to its end.
  if (NetworkRequests::failedStatus(*reply_)) {
    if (written_ > item_.size) fail(UpdateError::network);
    return;
  }
  // More than the feed announced is not what was signed: stop at once.
  if (written_ > item_.size) return fail(UpdateError::verificationFailed);
  if (part_.write(bytes) != bytes.size()) return fail(UpdateError::storage);
  emit progress(written_, item_.size);
}

void PackageDownload::done() {
  if (!reply_) return;
  if (!NetworkRequests::succeeded(*reply_)) return fail(UpdateError::network);
  received();
  if (!reply_) return;  // failed while reading the rest
  reply_->deleteLater();
  reply_ = nullptr;
  if (!part_.flush()) return fail(UpdateError::storage);
  part_.close();
  if (!PackageVerifier::verify(part_.fileName(), item_, publicKey_)) return fail(UpdateError::verificationFailed);
  QFile::remove(path_);
  if (!part_.rename(path_)) return fail(UpdateError::storage);
  verified_ = true;
  emit finished(true, UpdateError::network);
}

void PackageDownload::fail(UpdateError error) {
  cancel();
  emit finished(false, error);
}

}  // namespace dotaru
