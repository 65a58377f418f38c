#include "Dotaru/views/ViewParts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "Dotaru/views/AccessibilityQuestion.h"
#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/ReturnPressesButtons.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/TrayAvailability.h"
#include "Dotaru/views/ViewStyle.h"
#include "Dotaru/views/WindowManager.h"

namespace dotaru::ViewParts {

void prepareApplication(QApplication& app) {
  const QLocale locale;
  if (locale.language() == QLocale::Turkish || locale.uiLanguages().value(0).startsWith("tr")) {
    auto* own = new QTranslator(&app);
    if (own->load(QLocale(QLocale::Turkish), "dotaru", "_", ":/dotaru/translations")) app.installTranslator(own);
    // Qt's own texts (file dialogs, standard buttons) in Turkish too.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Turkish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      app.installTranslator(qt);
  }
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
