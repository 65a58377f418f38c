#include "Dotaru/views/ViewParts.h"

#include <QApplication>

#include "Dotaru/views/AccessibilityQuestion.h"
#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/ReturnPressesButtons.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/Translations.h"
#include "Dotaru/views/TrayAvailability.h"
#include "Dotaru/views/ViewStyle.h"
#include "Dotaru/views/WindowManager.h"

namespace dotaru::ViewParts {

void prepareApplication(QApplication& app) {
  Translations::install(app);
  app.setWindowIcon(ViewStyle::appIcon());
  app.setQuitOnLastWindowClosed(false);
  app.installEventFilter(new ReturnPressesButtons(&app));
}

void fill(AppDelegate::Parts& parts, const ViewServices& services) {
  // Shared by the window and the status item, which may outlive this call in either order.
  std::shared_ptr<TrayAvailability> tray(services.tray, [](TrayAvailability*) {});
  if (!tray) tray = std::make_shared<TrayAvailability>();
  ViewServices withTray = services;
  withTray.tray = tray.get();
  parts.windows = [withTray, tray](AppModel& model, Updater& updater) -> std::unique_ptr<MainWindowOpener> {
    return std::make_unique<WindowManager>(model, updater, withTray);
  };
  parts.statusItem = [tray](AppModel& model, MainWindowOpener& windows, Updater& updater) -> std::unique_ptr<StatusItem> {
    // The icon is shown even without a tray: Qt docks it as soon as one appears.
    auto item = std::make_unique<StatusItemController>(model, windows, updater);
    if (!tray->isAvailable()) windows.show(Section::apps);  // never invisible
    return item;
  };
  parts.variantMenu = std::make_unique<PopupVariantMenu>(services.accessibility);
  parts.askForAccessibility = AccessibilityQuestion::ask;
}

}  // namespace dotaru::ViewParts
