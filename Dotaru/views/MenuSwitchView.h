#pragma once

#include <functional>

#include <QLabel>
#include <QWidget>

#include "Dotaru/views/GreenSwitch.h"

namespace dotaru {

// The large on/off switch at the top of the tray menu: a title, "On" or "Off", and the switch.
// Drawn highlighted while it is the menu's current row, as the arrow keys and the pointer make it.
class MenuSwitchView : public QWidget {
  Q_OBJECT

 public:
  MenuSwitchView(const QString& title, std::function<void(bool)> onChange, QWidget* parent = nullptr);

  using QWidget::update;
  // Shows a position without telling onChange.
  void update(bool isOn);

  bool isOn() const { return switch_->isOn(); }
  QString stateText() const { return state_->text(); }
  GreenSwitch* greenSwitch() const { return switch_; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void(bool)> onChange_;
  QLabel* title_;
  QLabel* state_;
  GreenSwitch* switch_;
  bool highlighted_ = false;
};

}  // namespace dotaru
