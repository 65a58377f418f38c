// Builds Dotaru's windows over a sample configuration and fake desktop services, and saves a
// picture of the tray menu and of every section: dotaru-views-gallery OUTPUT_FOLDER.
// The language follows the environment (LANGUAGE=tr for Turkish), like the application.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include "../ViewFakes.h"
#include "tests/fake/FakeKeyGrabber.h"
#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/MainView.h"
#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/StatusItemController.h"
#include "Dotaru/views/ViewParts.h"
#include "Dotaru/views/ViewStyle.h"
#include "Dotaru/views/WindowManager.h"
#include "DotaruCore/MemoryStore.h"

using namespace dotaru;

namespace {

// Desktop entries with icons from the icon theme, so the Apps list looks like a real one.
std::vector<AppEntry> sampleApps(const QString& folder) {
  const std::tuple<const char*, const char*, const char*> apps[] = {
      {"org.telegram.desktop", "Telegram", "applications-internet"},
      {"org.xfce.mousepad", "Mousepad", "org.xfce.mousepad"},
      {"thunderbird", "Thunderbird", "mail-send-receive"},
      {"org.gnome.TextEditor", "Text Editor", "accessories-text-editor"},
      {"libreoffice-writer", "LibreOffice Writer", "applications-office"},
      {"gvim", "GVim", "gvim"},
      {"org.gnome.Calculator", "Calculator", "accessories-calculator"},
      {"org.gnome.Characters", "Characters", "accessories-character-map"},
      {"firefox-esr", "Firefox ESR", "applications-internet"},
  };
  std::vector<AppEntry> entries;
  for (const auto& [id, name, icon] : apps) {
    const QString path = QDir(folder).filePath(QString(id) + ".desktop");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QTextStream(&file) << "[Desktop Entry]\nType=Application\nName=" << name << "\nIcon=" << icon << "\n";
    entries.push_back({id, name, path.toStdString()});
  }
  return entries;
}

void save(QWidget* widget, const QString& path) {
  widget->grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ViewParts::prepareApplication(app);
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("Adwaita");
  const QString out = argc > 1 ? argv[1] : ".";
  QDir().mkpath(out);
  QTemporaryDir entries;

  MemoryStore store;
  Settings settings(store);
  AppModel model(settings);
  model.setInstalled(sampleApps(entries.path()));
  settings.setEnabled(true, "org.telegram.desktop", "Telegram");
  settings.setEnabled(true, "thunderbird", "Thunderbird");
  settings.setEnabled(true, "com.slack.Slack", "Slack");  // enabled, since removed
  settings.setSpelling("selam", "slm");
  settings.setSpelling("ne haber", "nbr");
  settings.setSpelling("napıyorsun", "napiyorsun");
  for (const char* word : {"linux", "github", "Kubernetes"}) settings.addIgnored(word);
  model.setRecentlyUndone({"sinif", "Ozgur"});
  model.setFrontApp(AppModel::FrontApp{"org.telegram.desktop", "Telegram"});

  fake::FakeKeyGrabber keyGrabber;
  GlobalShortcuts shortcuts(keyGrabber, store);
  for (const auto& name : ShortcutNames::all) shortcuts.define(name, ShortcutNames::defaultCombination(name));
  test::FakeAccessibility accessibility;
  accessibility.trusted = true;
  test::FakeLoginItem loginItem;
  test::FakeUpdater updates;  // never checks
  ViewServices services{.shortcuts = shortcuts, .accessibility = accessibility, .loginItem = loginItem};
  // An X11 GNOME session where the tap runs and the input method is one click away.
  test::FakeInputSources inputSources;
  inputSources.sourceList = {{"xkb", "tr"}};
  services.session = {SessionKind::Display::x11, SessionKind::Desktop::gnome};
  services.inputSources = &inputSources;
  model.setTapRunning(true);

  WindowManager windows(model, updates, services);
  StatusItemController tray(model, windows, updates);
  windows.show(Section::apps);
  MainView* window = windows.window();

  const std::pair<Section, const char*> sections[] = {{Section::apps, "apps"},
                                                      {Section::dictionary, "dictionary"},
                                                      {Section::settings, "settings"},
                                                      {Section::help, "help"},
                                                      {Section::about, "about"}};
  const std::pair<QSize, const char*> sizes[] = {{MainView::idealWindowSize, ""}, {MainView::minimumWindowSize, "-minimum"}};
  std::size_t step = 0;
  QTimer timer;
  // One picture per tick, so every window has been laid out and painted before it is grabbed.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const std::size_t shots = std::size(sections) * std::size(sizes);
    if (step < shots) {
      const auto& [section, name] = sections[step / std::size(sizes)];
      const auto& [size, suffix] = sizes[step % std::size(sizes)];
      windows.show(section);
      window->resize(size);
      // Named captures: clang 14 cannot capture structured bindings.
      QTimer::singleShot(250, [=, name = name, suffix = suffix] {
        save(window, QString("%1/%2%3.png").arg(out, name, suffix));
      });
    } else if (step == shots) {
      window->hide();
      tray.rebuildMenu();
      tray.menu().popup(QPoint(900, 30));
      QTimer::singleShot(300, [&] {
        save(&tray.menu(), out + "/tray-menu.png");
        // The whole screen shows the icon in the tray host, next to the menu.
        if (QScreen* screen = QGuiApplication::primaryScreen())
          screen->grabWindow(0, screen->size().width() - 420, 0, 420, 300).save(out + "/tray-panel.png");
        tray.menu().hide();
        // The artwork on a light and a dark panel, dimmed and not, at a common tray size.
        QImage swatch(4 * 40, 40, QImage::Format_ARGB32);
        QPainter painter(&swatch);
        const QColor panels[] = {QColor(0xf2, 0xf2, 0xf2), QColor(0x24, 0x24, 0x24)};
        for (int i = 0; i < 4; ++i) {
          painter.fillRect(i * 40, 0, 40, 40, panels[i / 2]);
          painter.drawPixmap(i * 40 + 9, 9, ViewStyle::menuBarPixmap(22, i % 2 ? StatusItemController::dimmedOpacity : 1.0));
        }
        painter.end();
        swatch.save(out + "/tray-icon.png");
      });
    } else if (step == shots + 1) {
      static PopupVariantMenu variants(accessibility);
      variants.show({"şu", "sü", "şü"}, "su", {400, 300}, [](std::optional<std::string>) {});
      QTimer::singleShot(300, [&] {
        save(variants.popup(), out + "/variant-menu.png");
        variants.popup()->close();
      });
    } else if (step == shots + 2) {
      static AcknowledgementsDialog acknowledgements;
      acknowledgements.show();
      QTimer::singleShot(300, [&] {
        save(&acknowledgements, out + "/acknowledgements.png");
        acknowledgements.close();
      });
    } else {
      app.quit();
    }
    ++step;
  });
  timer.start(700);
  return app.exec();
}
