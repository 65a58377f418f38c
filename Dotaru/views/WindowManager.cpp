/*
 * Creates the main window on demand, brings it forward and remembers its geometry. An event filter
 * on the window restarts a timer while it moves or resizes and saves at once when it hides.
 */
#include "Dotaru/views/WindowManager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "Dotaru/views/MainView.h"

namespace dotaru {

WindowManager::WindowManager(AppModel& model, Updater& updates, const ViewServices& services, QObject* parent)
    : QObject(parent), model_(model), updates_(updates), services_(services) {
  // Moving and resizing send many events: write once they settle.
  saveLater_.setSingleShot(true);
  saveLater_.setInterval(400);
  connect(&saveLater_, &QTimer::timeout, this, &WindowManager::saveGeometry);
}

WindowManager::~WindowManager() {
  // Members go in reverse order, saveLater_ before window_, so a hide event from the dying window
  // could otherwise reach a destroyed timer.
  if (window_) window_->removeEventFilter(this);
}

void WindowManager::show(Section section) {
  // Set before create(), so a new window is built with the wanted section.
  navigation_.setSection(section);
  if (!window_) create();
  window_->show();
  // Clears only the minimized flag; a maximized window stays maximized.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->raise();
  window_->activateWindow();
}

void WindowManager::create() {
  window_ = std::make_unique<MainView>(model_, updates_, navigation_, services_);
  // window_ owns the view, so closing must not delete it.
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  const auto saved = model_.settings().defaults().data(geometryKey);
  if (!saved || !window_->restoreGeometry(QByteArray::fromStdString(*saved))) {
    window_->resize(MainView::idealWindowSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      window_->move(screen->availableGeometry().center() - window_->rect().center());
    }
  }
  window_->installEventFilter(this);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.get()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        if (window_->isVisible()) saveLater_.start();
        break;
      case QEvent::Hide:
        saveGeometry();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowManager::saveGeometry() {
  // Drops a pending write, as this one covers it.
  saveLater_.stop();
  if (window_) model_.settings().defaults().setData(geometryKey, window_->saveGeometry().toStdString());
}

}  // namespace dotaru
