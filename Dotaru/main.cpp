// Dotaru: corrects ASCII-typed Turkish while the user types, in the applications the user enables.
#include <cstdio>
#include <memory>

#include <QApplication>

#include "Dotaru/AppDelegate.h"
#include "Dotaru/platform/x11/X11Platform.h"
#include "DotaruCore/JsonFileStore.h"

namespace {

using namespace dotaru;

// Until the windows, the tray icon and the updater arrive, their places are held by parts that
// do nothing; the keyboard path and the shortcuts work without them.
struct NoUpdates : Updater {
  void start() override {}
};
struct NoWindows : MainWindowOpener {
  void show(Section) override {}
};
struct NoStatusItem : StatusItem {
  void flash() override {}
};
struct NoScanner : AppsScanner {
  void start() override {}
};
// Picks nothing: other spellings need the pop-up menu of the interface.
struct NoVariantMenu : VariantMenu {
  Point location() override { return {}; }
  void present(const std::vector<std::string>&, const std::string&, Point, Done done) override { done(std::nullopt); }
};

AppDelegate::Parts parts() {
  AppDelegate::Parts parts;
  parts.updates = [] { return std::make_unique<NoUpdates>(); };
  parts.windows = [](AppModel&, Updater&) { return std::make_unique<NoWindows>(); };
  parts.statusItem = [](AppModel&, MainWindowOpener&, Updater&) { return std::make_unique<NoStatusItem>(); };
  parts.scanner = [](AppModel&) { return std::make_unique<NoScanner>(); };
  parts.variantMenu = std::make_unique<NoVariantMenu>();
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  JsonFileStore store;
  X11Platform x11(store);
  if (!x11.isAvailable()) std::fprintf(stderr, "dotaru: %s\n", x11.unavailableMessage().c_str());
  AppDelegate delegate(x11.platform(), store, parts());
  delegate.didFinishLaunching();
  return app.exec();
}
