/*
 * Rebuilds the signed statement from a parsed feed entry and checks its Ed25519 signature with
 * libsodium.
 */
#include "Dotaru/updates/UpdateManifest.h"

#include <sodium.h>

#include <QFileInfo>

namespace dotaru::UpdateManifest {

// The result must match the signed bytes exactly, including spaces and the final newline. toHex()
// writes lower case, whichever case the feed used.
QByteArray text(const UpdateItem& item) {
  return "dotaru-update 1\nfile " + QFileInfo(item.url.path()).fileName().toUtf8() + "\nversion " +
         item.version.toUtf8() + "\nsize " + QByteArray::number(item.size) + "\nsha256 " + item.sha256.toHex() + "\n";
}

bool isSigned(const UpdateItem& item, const QByteArray& publicKey) {
  // libsodium reads fixed lengths from the raw pointers below, so both sizes are checked first.
  // sodium_init() returns 1 when it has already run, hence the test for a negative result.
  if (sodium_init() < 0 || publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
      item.manifestSignature.size() != crypto_sign_BYTES)
    return false;
  const QByteArray manifest = text(item);
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(item.manifestSignature.constData()),
                                     reinterpret_cast<const unsigned char*>(manifest.constData()),
                                     static_cast<unsigned long long>(manifest.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace dotaru::UpdateManifest
