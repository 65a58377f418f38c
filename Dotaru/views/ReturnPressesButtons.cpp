/*
 * Turns a plain Return on a focused, enabled button into Space events sent to that button. The
 * press is remembered in pressed_ so that the release goes to the same button, even if the focus
 * has moved meanwhile.
 */
#include "Dotaru/views/ReturnPressesButtons.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace dotaru {

namespace {

bool isPlainReturn(const QKeyEvent& key) {
  const bool returnKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Enter on the number pad carries the keypad modifier, so that one is ignored; Ctrl+Return does
  // not count as plain.
  return returnKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void sendSpace(QAbstractButton* button, QEvent::Type type) {
  QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(button, &space);
}

}  // namespace

bool ReturnPressesButtons::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (!isPlainReturn(key)) return false;
  if (type == QEvent::KeyRelease) {
    if (!pressed_) return false;
    // Some platforms send releases while a key is held; passing one on would click the button too
    // early.
    if (key.isAutoRepeat()) return true;
    sendSpace(pressed_, QEvent::KeyRelease);
    pressed_ = nullptr;
    return true;
  }
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->hasFocus() || !button->isEnabled()) return false;
  if (!key.isAutoRepeat()) {
    pressed_ = button;
    sendSpace(button, QEvent::KeyPress);
  }
  return true;  // a held Return presses once, as a held Space does
}

}  // namespace dotaru
