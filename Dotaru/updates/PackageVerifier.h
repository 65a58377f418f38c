#pragma once

#include <QByteArray>
#include <QString>

#include "Dotaru/updates/UpdateItem.h"

namespace dotaru {

// Checks a downloaded package against its feed entry: the entry's signed manifest, size,
// SHA-256, and the Ed25519 signature of its bytes under the public key Dotaru was built with.
namespace PackageVerifier {

bool verify(const QString& path, const UpdateItem& item, const QByteArray& publicKey);

}  // namespace PackageVerifier
}  // namespace dotaru
