#include "Dotaru/views/ViewParts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSystemTrayIcon>
#include <QTranslator>

#include "Dotaru/views/AccessibilityQuestion.h"
#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/ViewStyle.h"
#include "Dotaru/views/WindowManager.h"

namespace dotaru::ViewParts {

namespace {

// A status item for a desktop without a tray: nothing to flash.
class NoStatusItem : public StatusItem {
 public:
  void flash() override {}
};

}  // namespace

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
}

void fill(AppDelegate::Parts& parts, const ViewServices& services) {
  parts.windows = [services](AppModel& model, Updater& updater) -> std::unique_ptr<MainWindowOpener> {
    return std::make_unique<WindowManager>(model, updater, services);
  };
  parts.statusItem = [](AppModel& model, MainWindowOpener& windows, Updater& updater) -> std::unique_ptr<StatusItem> {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
      windows.show(Section::apps);  // never invisible
      return std::make_unique<NoStatusItem>();
    }
    return std::make_unique<StatusItemController>(model, windows, updater);
  };
  parts.variantMenu = std::make_unique<PopupVariantMenu>(services.accessibility);
  parts.askForAccessibility = AccessibilityQuestion::ask;
}

}  // namespace dotaru::ViewParts
