/*
 * Turns the feed's JSON into checked UpdateItem values and picks the one to offer. parse() tells a
 * document that is not a feed, which gives nullopt, from a feed without usable entries, which
 * gives an empty list. newest() compares that list with the running version. Signatures are
 * checked here for their form only, not against a key.
 */
#include "Dotaru/updates/UpdateFeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVersionNumber>

#include "Dotaru/updates/UpdaterConfiguration.h"

namespace dotaru::UpdateFeed {
namespace {

std::optional<UpdateItem> item(const QJsonObject& object) {
  // Dotted numbers such as "1.2.0" pass; entries with "v1.2" or "1.2.0-beta" are dropped.
  static const QRegularExpression versionPattern(QStringLiteral("^\\d+(\\.\\d+)*$"));
  static const QRegularExpression hexPattern(QStringLiteral("^[0-9a-fA-F]{64}$"));
  UpdateItem item;
  item.version = object.value("version").toString();
  item.url = QUrl(object.value("url").toString(), QUrl::StrictMode);
  // A missing or non-integer size becomes -1 and fails the range test below.
  item.size = object.value("size").toInteger(-1);
  const QString sha256 = object.value("sha256").toString();
  const auto signature = QByteArray::fromBase64Encoding(object.value("signature").toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
  const auto manifestSignature = QByteArray::fromBase64Encoding(
      object.value("manifestSignature").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Notes are optional: a missing member leaves them empty and the entry still counts.
  item.notes = object.value("notes").toString();
  if (!versionPattern.match(item.version).hasMatch() || !UpdaterConfiguration::isAllowedUrl(item.url) ||
      item.size <= 0 || item.size > maxPackageSize || !hexPattern.match(sha256).hasMatch() || !signature ||
      signature.decoded.size() != 64 || !manifestSignature || manifestSignature.decoded.size() != 64)
    return std::nullopt;
  // fromHex() skips characters that are not hex digits, so the pattern test has to come first.
  item.sha256 = QByteArray::fromHex(sha256.toLatin1());
  item.signature = signature.decoded;
  item.manifestSignature = manifestSignature.decoded;
  return item;
}

}  // namespace

std::optional<std::vector<UpdateItem>> parse(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonValue versions = document.object().value("versions");
  if (!versions.isArray()) return std::nullopt;
  std::vector<UpdateItem> items;
  for (const QJsonValue& value : versions.toArray())
    if (auto parsed = item(value.toObject())) items.push_back(std::move(*parsed));
  return items;
}

std::optional<UpdateItem> newest(const std::vector<UpdateItem>& items, const QString& current) {
  const UpdateItem* best = nullptr;
  // Only a strictly higher version replaces the best so far. With current "1.9" and entries "1.8",
  // "1.10" and "1.10.0", the first is skipped, "1.10" is taken and "1.10.0" does not replace it.
  for (const auto& item : items)
    if (compareVersions(item.version, best ? best->version : current) > 0) best = &item;
  return best ? std::optional(*best) : std::nullopt;
}

// Normalizing drops trailing zeros, so "1.2" and "1.2.0" compare as equal.
int compareVersions(const QString& a, const QString& b) {
  return QVersionNumber::compare(QVersionNumber::fromString(a).normalized(), QVersionNumber::fromString(b).normalized());
}

}  // namespace dotaru::UpdateFeed
