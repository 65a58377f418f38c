#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QVariantAnimation>
#include <QWidgetAction>

#include "Dotaru/app/AppModel.h"
#include "Dotaru/app/MainWindowOpener.h"
#include "Dotaru/app/StatusItem.h"
#include "Dotaru/platform/Updater.h"
#include "DotaruCore/ObserverList.h"

namespace dotaru {

class MenuSwitchView;

// The tray icon and its menu. The icon is dimmed while nothing is corrected in the application
// in front; the menu is rebuilt from the current state each time it opens.
class StatusItemController : public QObject, public StatusItem {
  Q_OBJECT

 public:
  static constexpr qreal dimmedOpacity = 0.4;

  StatusItemController(AppModel& model, MainWindowOpener& windows, Updater& updates, QObject* parent = nullptr);
  ~StatusItemController() override;

  void flash() override;

  QMenu& menu() { return menu_; }
  QSystemTrayIcon& trayIcon() { return tray_; }
  // The opacity the icon is drawn with now.
  qreal iconOpacity() const { return opacity_; }
  MenuSwitchView* switchView() const { return switchView_; }

  // "Dotaru: on in Mousepad", "Dotaru: on" (not in the application in front), "Dotaru: off".
  QString stateText() const;

  // Empties the menu and fills it from the current state (runs before every opening).
  void rebuildMenu();

 protected:
  // Ctrl+Q while the menu is open: an open menu takes the keys, and runs no shortcut itself.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void toggleFrontApp();
  void refreshIcon();
  void setIconOpacity(qreal opacity);
  qreal restingOpacity() const;
  QWidgetAction* switchItem();

  AppModel& model_;
  MainWindowOpener& windows_;
  Updater& updates_;
  QSystemTrayIcon tray_;
  QMenu menu_;
  QWidgetAction* switchItem_ = nullptr;
  MenuSwitchView* switchView_ = nullptr;
  QPointer<QAction> quit_;
  qreal opacity_ = 1.0;
  QVariantAnimation fadeOut_;
  QVariantAnimation fadeIn_;
  std::vector<ObserverList::Subscription> subscriptions_;
};

}  // namespace dotaru
