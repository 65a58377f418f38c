#pragma once

#include <map>
#include <optional>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "Dotaru/app/GlobalShortcuts.h"

class QKeyEvent;

namespace dotaru {

// Shows the combination of a named global shortcut and records another one: click, then press
// the keys; Escape cancels, Backspace or the clear button removes the shortcut, the reset button
// brings back the default. A combination another shortcut has is refused, and one another
// program holds is said in words below; pressing it here asks the desktop for it again.
class ShortcutRecorder : public QWidget {
  Q_OBJECT

 public:
  ShortcutRecorder(GlobalShortcuts& shortcuts, std::string name, QWidget* parent = nullptr);

  bool isRecording() const { return recording_; }
  void startRecording();
  QString text() const { return button_->text(); }
  // What is said under the recorder: a refusal or a combination another program holds.
  QString message() const { return message_->text(); }
  QToolButton* resetButton() const { return reset_; }
  QToolButton* clearButton() const { return clear_; }
  // The titles of the shortcuts by name, to say which one has a refused combination.
  void setTitles(std::map<std::string, QString> titles) { titles_ = std::move(titles); }

  // The combination a key press stands for, if it can be a global shortcut.
  static std::optional<KeyCombination> combination(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stopRecording();
  // Takes a combination unless another shortcut has it; says which one then.
  void record(const std::optional<KeyCombination>& combination);
  void resetToDefault();
  void retryIfPressed(const QKeyEvent& key);
  void refresh();

  GlobalShortcuts& shortcuts_;
  std::string name_;
  QPushButton* button_;
  QToolButton* clear_;
  QToolButton* reset_;
  QLabel* message_;
  std::map<std::string, QString> titles_;
  QString refusal_;
  bool recording_ = false;
};

}  // namespace dotaru
