/*
 * Saves the clipboard as pairs of format name and bytes, puts such pairs back, and counts changes
 * through Qt's dataChanged signal. The board is fetched anew for each operation and is null
 * without an application object; reading then yields nothing and restoring does nothing.
 */
#include "Dotaru/platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

namespace dotaru {
namespace {

// Targets that describe the selection or live only inside GTK, not contents to give back.
bool isPseudoTarget(const QString& format) {
  static const QStringList pseudo{"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS",
                                  "GTK_TEXT_BUFFER_CONTENTS"};
  return pseudo.contains(format);
}

QClipboard* clipboard() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

QtClipboard::QtClipboard() {
  if (auto* board = clipboard())
    changed_ = QObject::connect(board, &QClipboard::dataChanged, [this] { ++changes_; });
}

// The lambda was connected without a context object, so Qt would keep calling it and it would
// write to a destroyed counter.
QtClipboard::~QtClipboard() { QObject::disconnect(changed_); }

Clipboard::Contents QtClipboard::save() const {
  Contents contents;
  auto* board = clipboard();
  const QMimeData* data = board ? board->mimeData(QClipboard::Clipboard) : nullptr;
  if (!data) return contents;
  for (const auto& format : data->formats()) {
    if (isPseudoTarget(format)) continue;
    auto bytes = data->data(format);
    // The explicit length preserves zero bytes inside binary formats such as images.
    contents.emplace_back(format.toStdString(), std::string(bytes.constData(), bytes.size()));
  }
  return contents;
}

std::optional<std::string> QtClipboard::plainText() const {
  auto* board = clipboard();
  const QMimeData* data = board ? board->mimeData(QClipboard::Clipboard) : nullptr;
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void QtClipboard::restore(const Contents& contents) {
  auto* board = clipboard();
  if (!board) return;
  // Allocated only once a board is known to exist, because setMimeData below takes ownership and
  // nothing else deletes it.
  auto* data = new QMimeData;
  for (auto& [format, bytes] : contents)
    data->setData(QString::fromStdString(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  board->setMimeData(data, QClipboard::Clipboard);
}

}  // namespace dotaru
