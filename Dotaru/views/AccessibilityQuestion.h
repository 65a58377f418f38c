#pragma once

#include <functional>

#include <QMessageBox>

namespace dotaru {

// The question asked once before accessibility is switched on: what Dotaru uses it for, and what
// it does without it. Never blocks: the answer comes when a button is pressed (Escape: no).
class AccessibilityQuestion : public QMessageBox {
  Q_OBJECT

 public:
  explicit AccessibilityQuestion(std::function<void(bool yes)> answered, QWidget* parent = nullptr);

  // Shows a question that deletes itself once answered.
  static void ask(std::function<void(bool yes)> answered);

  QAbstractButton* turnOnButton() const { return turnOn_; }
  QAbstractButton* notNowButton() const { return notNow_; }

 private:
  QAbstractButton* turnOn_;
  QAbstractButton* notNow_;
};

}  // namespace dotaru
