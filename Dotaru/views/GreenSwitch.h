#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace dotaru {

// An on/off switch: a green capsule track with a white knob. Pressing it never moves it: it
// reports the wanted position in switched(), and the owner shows the real one with setOn().
class GreenSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  // The large switch of the tray menu; compact() for rows and headers.
  explicit GreenSwitch(QWidget* parent = nullptr, QSize trackSize = {62, 26});
  static GreenSwitch* compact(QWidget* parent = nullptr) { return new GreenSwitch(parent, {44, 24}); }

  bool isOn() const { return isChecked(); }
  // Shows a position, sliding the knob; no switched() signal.
  void setOn(bool on);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void switched(bool on);

 protected:
  void paintEvent(QPaintEvent*) override;
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  void updateAccessibleText();

  QSize track_;
  qreal knob_ = 0;  // 0 at the leading edge (off), 1 at the trailing edge (on)
  QVariantAnimation slide_;
};

}  // namespace dotaru
