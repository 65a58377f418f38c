// Builds Dotaru's windows over a sample configuration and fake desktop services, and saves a
// picture of every section, the tray menu, the variant menu and the Dictionary's import dialogs:
// dotaru-views-gallery OUTPUT_FOLDER.
// The language follows the environment (LANGUAGE=tr for Turkish), like the application.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

#include "../ViewFakes.h"
#include "tests/fake/FakeKeyGrabber.h"
#include "DotaruCore/ShortcutNames.h"
#include "Dotaru/views/AcknowledgementsDialog.h"
#include "Dotaru/views/DictionaryView.h"
#include "Dotaru/views/HelpView.h"
#include "Dotaru/views/MainView.h"
#include "Dotaru/views/PopupVariantMenu.h"
#include "Dotaru/views/StandardDictionaryDialogs.h"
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

// Saves the modal dialog about to open, then closes it.
void saveNextDialog(const QString& path) {
  QTimer::singleShot(300, [path] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      save(dialog, path);
      dialog->close();
    }
  });
}

// The desktop's own import question and alerts, each saved as it opens; the file is the sample one.
class GalleryDialogs : public DictionaryDialogs {
 public:
  GalleryDialogs(QString file, QString out) : file_(std::move(file)), out_(std::move(out)) {}

  std::optional<QString> saveFileName(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> openFileName(QWidget*) override { return file_; }
  ImportChoice askImport(QWidget* parent, const QString& question, const QString& message) override {
    saveNextDialog(out_ + "/import-question.png");
    StandardDictionaryDialogs::shared().askImport(parent, question, message);
    return ImportChoice::merge;  // on to the result alert
  }
  void alert(QWidget* parent, Outcome outcome, const QString& title, const QString& message) override {
    saveNextDialog(out_ + "/import-result.png");
    StandardDictionaryDialogs::shared().alert(parent, outcome, title, message);
  }

 private:
  QString file_;
  QString out_;
};

// Scrolls Help so the heading with this English title is at the top.
void scrollHelpTo(HelpView& help, const char* title) {
  const QString shown = QCoreApplication::translate("dotaru::HelpView", title);
  auto* scroll = help.findChild<QScrollArea*>();
  for (QLabel* label : help.findChildren<QLabel*>()) {
    if (label->text() != shown) continue;
    scroll->verticalScrollBar()->setValue(label->mapTo(scroll->widget(), QPoint(0, 0)).y() - 16);
    return;
  }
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

  // The sample dictionary as a file, for the import dialogs.
  const QString dictionaryFile = QDir(entries.path()).filePath("dotaru-dictionary.json");
  QFile file(dictionaryFile);
  file.open(QIODevice::WriteOnly);
  file.write(QByteArray::fromStdString(settings.dictionaryFile().encoded()));
  file.close();
  GalleryDialogs dialogs(dictionaryFile, out);
  services.dialogs = &dialogs;

  WindowManager windows(model, updates, services);
  StatusItemController tray(model, windows, updates);
  windows.show(Section::apps);
  MainView* window = windows.window();

  // One picture per tick, so every window has been laid out and painted before it is grabbed.
  std::vector<std::function<void()>> steps;
  const std::pair<Section, const char*> sections[] = {{Section::apps, "apps"},
                                                      {Section::dictionary, "dictionary"},
                                                      {Section::settings, "settings"},
                                                      {Section::help, "help"},
                                                      {Section::about, "about"}};
  const std::pair<QSize, const char*> sizes[] = {{MainView::idealWindowSize, ""}, {MainView::minimumWindowSize, "-minimum"}};
  for (const auto& [section, name] : sections) {
    for (const auto& [size, suffix] : sizes) {
      // Named captures: clang 14 cannot capture structured bindings.
      steps.push_back([&, section = section, size = size, name = QString(name) + suffix] {
        windows.show(section);
        window->resize(size);
        QTimer::singleShot(250, [=] { save(window, QString("%1/%2.png").arg(out, name)); });
      });
    }
  }
  // How to turn the input method on, further down Help.
  for (const auto& [title, name] : {std::pair{"Turning Dotaru on", "help-turning-on"},
                                    std::pair{"KDE Plasma, sway and other desktops with Fcitx5", "help-fcitx5"}}) {
    steps.push_back([&, title = title, name = QString(name)] {
      windows.show(Section::help);
      window->resize(MainView::idealWindowSize);
      QTimer::singleShot(100, [=] {
        if (auto* help = window->findChild<HelpView*>()) scrollHelpTo(*help, title);
        QTimer::singleShot(150, [=] { save(window, QString("%1/%2.png").arg(out, name)); });
      });
    });
  }
  steps.push_back([&] {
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
  });
  steps.push_back([&] {
    static PopupVariantMenu variants(accessibility);
    variants.show({"şu", "sü", "şü"}, "su", {400, 300}, [](std::optional<std::string>) {});
    QTimer::singleShot(300, [&] {
      save(variants.popup(), out + "/variant-menu.png");
      variants.popup()->close();
    });
  });
  steps.push_back([&] {
    static AcknowledgementsDialog acknowledgements;
    acknowledgements.show();
    QTimer::singleShot(300, [&] {
      save(&acknowledgements, out + "/acknowledgements.png");
      acknowledgements.close();
    });
  });
  // Settings in a KDE Plasma Wayland session, where the input method would come through Fcitx5.
  Navigation plasmaNavigation;
  ViewServices plasmaServices = services;
  plasmaServices.session = {SessionKind::Display::wayland, SessionKind::Desktop::kde};
  plasmaServices.inputSources = nullptr;
  std::unique_ptr<MainView> plasmaWindow;
  steps.push_back([&] {
    model.setTapRunning(false);
    plasmaWindow = std::make_unique<MainView>(model, updates, plasmaNavigation, plasmaServices);
    plasmaNavigation.setSection(Section::settings);
    plasmaWindow->resize(MainView::idealWindowSize);
    plasmaWindow->show();
    QTimer::singleShot(300, [&] {
      save(plasmaWindow.get(), out + "/settings-plasma.png");
      plasmaWindow->hide();
    });
  });
  // Last, since merging the file changes the sample dictionary: the question, then the result.
  bool imported = false;
  steps.push_back([&] {
    windows.show(Section::dictionary);
    if (auto* dictionary = windows.window()->findChild<DictionaryView*>()) dictionary->importDictionary();
    imported = true;
  });

  std::size_t step = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Taken before the step runs: a dialog's own event loop keeps the timer going.
    const std::size_t current = step++;
    if (current < steps.size()) steps[current]();
    else if (imported) app.quit();
  });
  timer.start(700);
  return app.exec();
}
