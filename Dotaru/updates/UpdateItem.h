#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace dotaru {

// One version the feed offers.
struct UpdateItem {
  QString version;
  QUrl url;
  qint64 size = 0;
  QByteArray sha256;     // 32 bytes
  QByteArray signature;  // Ed25519 over the package bytes, 64 bytes
  QByteArray manifestSignature;  // Ed25519 over UpdateManifest::text of this entry, 64 bytes
  QString notes;         // plain text

  bool operator==(const UpdateItem&) const = default;
};

}  // namespace dotaru
