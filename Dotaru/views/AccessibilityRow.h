#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "Dotaru/platform/Accessibility.h"

namespace dotaru {

// Settings' row on accessibility, which Dotaru needs to read the selected word: "On" or "Off",
// and "Turn on", which switches it on for the session itself. When that does not take, the row
// says what the user can do instead.
class AccessibilityRow : public QWidget {
  Q_OBJECT

 public:
  explicit AccessibilityRow(Accessibility& accessibility, QWidget* parent = nullptr);

  // Reads the state again: it may change outside Dotaru.
  void refresh();

  bool isOn() const { return on_; }
  QString badgeText() const { return badge_->text(); }
  QPushButton* turnOnButton() const { return turnOn_; }
  // Shown after "Turn on" left accessibility off.
  QLabel* problem() const { return problem_; }

 private:
  void showState(bool on);
  void turnOn();

  Accessibility& accessibility_;
  QLabel* badge_;
  QPushButton* turnOn_;
  QLabel* problem_;
  bool on_ = false;
  bool drawn_ = false;
};

}  // namespace dotaru
