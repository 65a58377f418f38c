#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

namespace dotaru {

// Makes Return (and Enter) act on the focused button as Space does, in every window of the
// application: a keyboard user presses what the focus ring shows, not a dialog's default button.
class ReturnPressesButtons : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The button a Return press went to, to get the matching release.
  QPointer<QAbstractButton> pressed_;
};

}  // namespace dotaru
