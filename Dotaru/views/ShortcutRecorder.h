#pragma once

#include <optional>
#include <string>

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "Dotaru/app/GlobalShortcuts.h"

namespace dotaru {

// Shows the combination of a named global shortcut and records another one: click, then press
// the keys; Escape cancels, Backspace or the clear button removes the shortcut.
class ShortcutRecorder : public QWidget {
  Q_OBJECT

 public:
  ShortcutRecorder(GlobalShortcuts& shortcuts, std::string name, QWidget* parent = nullptr);

  bool isRecording() const { return recording_; }
  void startRecording();
  QString text() const { return button_->text(); }

  // The combination a key press stands for, if it can be a global shortcut.
  static std::optional<KeyCombination> combination(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stopRecording();
  void refresh();

  GlobalShortcuts& shortcuts_;
  std::string name_;
  QPushButton* button_;
  QToolButton* clear_;
  bool recording_ = false;
};

}  // namespace dotaru
