/*
 * Accepts a package file only if every check passes, from the cheap ones on the entry to those
 * that read the whole file.
 */
#include "Dotaru/updates/PackageVerifier.h"

#include <sodium.h>

#include <QCryptographicHash>
#include <QFile>

#include "Dotaru/updates/UpdateManifest.h"

namespace dotaru::PackageVerifier {

bool verify(const QString& path, const UpdateItem& item, const QByteArray& publicKey) {
  // libsodium takes the key and signature as bare pointers without lengths, so their sizes must be
  // checked before the calls.
  if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
      item.signature.size() != crypto_sign_BYTES || !UpdateManifest::isSigned(item, publicKey))
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() != item.size) return false;
  // The mapping lives as long as file does; hash and signature both read the same mapped bytes.
  const uchar* bytes = file.map(0, file.size());
  if (!bytes) return false;
  const auto size = static_cast<std::size_t>(file.size());
  const QByteArray digest =
      QCryptographicHash::hash(QByteArrayView(bytes, static_cast<qsizetype>(size)), QCryptographicHash::Sha256);
  if (digest != item.sha256) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(item.signature.constData()), bytes, size,
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace dotaru::PackageVerifier
