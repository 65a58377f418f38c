/*
 * Keeps a tray icon and its menu in step with the model. Changes of the settings or the front
 * application lead to refreshIcon(), which sets the tooltip and, unless a flash is running, the
 * opacity. rebuildMenu() fills the menu anew before it opens, except for the switch row, which is
 * made once and put back each time. Menu choices that change a setting do not touch the icon: it
 * follows through the observers.
 */
#include "Dotaru/views/StatusItemController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "Dotaru/views/MenuSwitchView.h"
#include "Dotaru/views/ViewStyle.h"

namespace dotaru {

StatusItemController::StatusItemController(AppModel& model, MainWindowOpener& windows, Updater& updates,
                                           QObject* parent)
    : QObject(parent), model_(model), windows_(windows), updates_(updates) {
  tray_.setContextMenu(&menu_);
  menu_.setAccessibleName(tr("Dotaru"));
  connect(&menu_, &QMenu::aboutToShow, this, &StatusItemController::rebuildMenu);
  menu_.installEventFilter(this);
  // The switch row is a widget: it shows itself as the current row, as the others are drawn.
  connect(&menu_, &QMenu::hovered, this, [this](QAction* action) {
    if (switchView_) switchView_->setHighlighted(action == switchItem_);
  });
  connect(&menu_, &QMenu::aboutToHide, this, [this] {
    if (switchView_) switchView_->setHighlighted(false);
  });
  // A left click opens the same menu: a tray icon has nothing else to offer.
  connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
  });

  // The icon follows every field that isActiveInFront reads.
  connect(&model_, &AppModel::frontAppChanged, this, &StatusItemController::refreshIcon);
  connect(&model_, &AppModel::dotaruIsFrontChanged, this, &StatusItemController::refreshIcon);
  // The refresh waits for the event loop, so the code that changed the setting finishes first. The
  // controller may be gone by then, which the QPointer shows.
  const auto later = [self = QPointer(this)] {
    QTimer::singleShot(0, self, [self] {
      if (self) self->refreshIcon();
    });
  };
  subscriptions_.push_back(model_.settings().isOnObservers.observe(later));
  subscriptions_.push_back(model_.settings().enabledAppsObservers.observe(later));

  // A flash fades to 0.1 and back to whatever the icon should show by then.
  for (QVariantAnimation* step : {&fadeOut_, &fadeIn_}) {
    // Each step takes 150 ms, so a whole flash lasts about 300 ms.
    step->setDuration(150);
    connect(step, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setIconOpacity(v.toReal()); });
  }
  fadeOut_.setEndValue(0.1);
  connect(&fadeOut_, &QVariantAnimation::finished, this, [this] {
    fadeIn_.setStartValue(0.1);
    // The target is read only now: if correction stopped applying during the fade out, the icon
    // returns to 0.4 and not to 1.0.
    fadeIn_.setEndValue(restingOpacity());
    fadeIn_.start();
  });
  // refreshIcon() leaves the opacity alone during a flash, so a change made during the fade in is
  // caught up here.
  connect(&fadeIn_, &QVariantAnimation::finished, this, &StatusItemController::refreshIcon);

  // The first build also creates the switch row, so the menu is filled before the tray icon
  // appears.
  rebuildMenu();
  refreshIcon();
  tray_.show();
}

StatusItemController::~StatusItemController() {
  // The switch item belongs to this controller, not to the menu: take it out before both go.
  menu_.clear();
  delete switchItem_;
}

qreal StatusItemController::restingOpacity() const { return model_.isActiveInFront() ? 1.0 : dimmedOpacity; }

QString StatusItemController::stateText() const {
  if (!model_.settings().isOn()) return tr("Dotaru: off");
  if (model_.isActiveInFront()) return tr("Dotaru: on in %1").arg(QString::fromStdString(model_.frontApp()->name));
  return tr("Dotaru: on");
}

void StatusItemController::refreshIcon() {
  // The tooltip changes at once, even in the middle of a flash; only the opacity waits.
  tray_.setToolTip(stateText());
  const bool flashing = fadeOut_.state() == QAbstractAnimation::Running || fadeIn_.state() == QAbstractAnimation::Running;
  if (flashing) return;  // the flash ends on the current value
  setIconOpacity(restingOpacity());
}

void StatusItemController::setIconOpacity(qreal opacity) {
  opacity_ = opacity;
  QIcon icon;
  // Drawn at several sizes, so that the tray can pick a fitting one instead of scaling a single
  // picture.
  for (int size : {16, 22, 24, 32, 48}) icon.addPixmap(ViewStyle::menuBarPixmap(size, opacity));
  tray_.setIcon(icon);
}

// Starts from the opacity drawn now, so a flash that interrupts another does not jump: caught at
// 0.6, the icon fades from 0.6 to 0.1.
void StatusItemController::flash() {
  fadeIn_.stop();
  fadeOut_.stop();
  fadeOut_.setStartValue(opacity_);
  fadeOut_.start();
}

QWidgetAction* StatusItemController::switchItem() {
  if (!switchItem_) {
    // Made without a parent, because QMenu::clear() deletes the actions the menu owns; this one
    // must survive each rebuild and is deleted in the destructor.
    switchItem_ = new QWidgetAction(nullptr);
    switchView_ = new MenuSwitchView(tr("Dotaru"), [self = QPointer(this)](bool on) {
      if (self) self->model_.settings().setIsOn(on);
    });
    switchItem_->setDefaultWidget(switchView_);
    // Trays that export menus over D-Bus cannot show widgets: they show this checkable text.
    switchItem_->setText(tr("Dotaru"));
    switchItem_->setCheckable(true);
    connect(switchItem_, &QAction::triggered, this, [this](bool) {
      // Flips the stored setting and ignores the action's own check mark, which rebuildMenu() sets
      // again from the settings.
      model_.settings().setIsOn(!model_.settings().isOn());
    });
  }
  return switchItem_;
}

void StatusItemController::rebuildMenu() {
  menu_.clear();
  QWidgetAction* item = switchItem();
  // The widget and the checkable text are both updated, as either may be the one the tray shows.
  switchView_->update(model_.settings().isOn());
  item->setChecked(model_.settings().isOn());
  menu_.addAction(item);
  menu_.addSeparator();

  if (const auto& front = model_.frontApp()) {
    QAction* enabled = menu_.addAction(tr("Enabled in %1").arg(QString::fromStdString(front->name)));
    enabled->setCheckable(true);
    enabled->setChecked(model_.settings().isEnabled(front->bundleID));
    connect(enabled, &QAction::triggered, this, &StatusItemController::toggleFrontApp);
  }
  menu_.addSeparator();

  const auto addSection = [this](const QString& title, Section section) {
    connect(menu_.addAction(title), &QAction::triggered, this, [this, section] { windows_.show(section); });
  };
  addSection(tr("Apps…"), Section::apps);
  addSection(tr("Dictionary…"), Section::dictionary);
  addSection(tr("Settings…"), Section::settings);
  addSection(tr("Help…"), Section::help);
  menu_.addSeparator();

  addSection(tr("About Dotaru"), Section::about);
  if (updates_.hasFeed()) {
    QAction* check = menu_.addAction(tr("Check for Updates…"));
    check->setEnabled(updates_.canCheck());
    connect(check, &QAction::triggered, &updates_, &Updater::checkForUpdates);
  }
  menu_.addSeparator();

  // The next clear() deletes this action. quit_ is a QPointer, so it turns null then and the event
  // filter can test it.
  quit_ = menu_.addAction(tr("Quit Dotaru"));
  quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Queued, so the menu finishes handling the choice before the application quits.
  connect(quit_, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool StatusItemController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &menu_ && event->type() == QEvent::KeyPress && quit_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key and its modifiers are compared together: Ctrl+Q matches, Ctrl+Shift+Q goes on to the
    // menu.
    if (QKeySequence(key->keyCombination()) == quit_->shortcut()) {
      menu_.close();
      quit_->trigger();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void StatusItemController::toggleFrontApp() {
  const auto& front = model_.frontApp();
  if (!front) return;
  Settings& settings = model_.settings();
  // The new state is the opposite of the stored one, not the menu row's check mark.
  settings.setEnabled(!settings.isEnabled(front->bundleID), front->bundleID, front->name);
}


}  // namespace dotaru
