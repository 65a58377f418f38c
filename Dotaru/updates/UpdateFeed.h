#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Dotaru/updates/UpdateItem.h"

namespace dotaru {

// The update feed, a small JSON document:
//   {"versions": [{"version": "1.2.0", "url": "https://…/dotaru_1.2.0_amd64.deb", "size": 123456,
//                  "sha256": "<64 hex digits>", "signature": "<Ed25519 signature of the file, base64>",
//                  "manifestSignature": "<Ed25519 signature of UpdateManifest::text, base64>",
//                  "notes": "What changed"}]}
// Both signatures are required. Earlier versions of Dotaru read only "signature" and pass the
// new member over, so one feed serves them all.
namespace UpdateFeed {

inline constexpr qint64 maxFeedSize = 1 << 20;
inline constexpr qint64 maxPackageSize = qint64(1) << 30;

// The usable versions of a feed (an entry with a missing or bad field is passed over); nothing
// when the document is not a feed at all.
std::optional<std::vector<UpdateItem>> parse(const QByteArray& json);

// The highest version above current, if any.
std::optional<UpdateItem> newest(const std::vector<UpdateItem>& items, const QString& current);

// <0, 0, >0 as a is older than, the same as or newer than b ("1.10" is newer than "1.9").
int compareVersions(const QString& a, const QString& b);

}  // namespace UpdateFeed
}  // namespace dotaru
