#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/views/KeyAccess.h"

namespace dotaru {

// Settings' row on how Dotaru sees keys in this session: a badge with the way, what it means,
// and the way to the input method, with buttons for the steps Dotaru can take itself: adding
// "Turkish (Dotaru)" to the input sources, and enabling its GNOME Shell extension, which is
// done only when the user clicks for it.
class KeyAccessRow : public QWidget {
  Q_OBJECT

 public:
  KeyAccessRow(AppModel& model, SessionKind session, InputSources* sources, QWidget* parent = nullptr);

  // Reads the input sources again: the user may change them in the desktop's settings.
  void refresh();

  const KeyAccess& access() const { return access_; }
  QString badgeText() const { return badge_->text(); }
  // The texts under the title that are shown, top to bottom, without code styling.
  QStringList lines() const;
  QPushButton* addSourceButton() const { return addSource_; }
  QPushButton* extensionButton() const { return enableExtension_; }

 signals:
  void accessChanged();

 private:
  void showAccess(const KeyAccess& access);
  void addSource();
  void enableExtension();
  QLabel* line(QColor color = {});
  void setLine(QLabel* label, const QString& text);
  static QString fcitx5Line(const KeyAccess& access);

  AppModel& model_;
  SessionKind session_;
  InputSources* sources_;
  KeyAccess access_;
  QLabel* badge_;
  QPushButton* addSource_;
  QPushButton* enableExtension_;
  QList<QLabel*> lines_;
  QLabel* detail_;
  QLabel* step_;
  QLabel* fcitx5_;
  QLabel* extension_;
  QLabel* front_;
  QLabel* error_;
};

}  // namespace dotaru
