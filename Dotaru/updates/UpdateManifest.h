#pragma once

#include <QByteArray>

#include "Dotaru/updates/UpdateItem.h"

namespace dotaru {

// The statement a feed entry's "manifestSignature" signs: everything the updater decides on.
// The signature of the package bytes alone would let whoever controls the feed announce an
// old, validly signed package as a new version. The text, UTF-8, each line ending in "\n":
//   dotaru-update 1
//   file <the last part of the package address's path>
//   version <version>
//   size <bytes, decimal>
//   sha256 <64 lower-case hex digits>
namespace UpdateManifest {

QByteArray text(const UpdateItem& item);
// Whether the entry's manifest signature verifies under the key.
bool isSigned(const UpdateItem& item, const QByteArray& publicKey);

}  // namespace UpdateManifest
}  // namespace dotaru
