// Dotaru: corrects ASCII-typed Turkish while the user types, in the applications the user enables.
#include <cstdio>
#include <memory>

#include <QApplication>

#include "Dotaru/AppDelegate.h"
#include "Dotaru/platform/x11/X11Platform.h"
#include "Dotaru/shell/AppUpdates.h"
#include "Dotaru/shell/InstalledAppsScanner.h"
#include "Dotaru/views/ViewParts.h"
#include "DotaruCore/JsonFileStore.h"

using namespace dotaru;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Dotaru");
  QApplication::setApplicationVersion(DOTARU_VERSION);
  ViewParts::prepareApplication(app);

  JsonFileStore store;
  X11Platform x11(store);
  // Without X11 (a Wayland session) everything but live correction still works.
  if (!x11.isAvailable()) std::fprintf(stderr, "dotaru: %s\n", x11.unavailableMessage().c_str());

  const Platform platform = x11.platform();
  AppDelegate::Parts parts;
  parts.updates = [&store] { return std::make_unique<AppUpdates>(store); };
  parts.scanner = [](AppModel& model) { return std::make_unique<InstalledAppsScanner>(model); };
  ViewServices services{platform.shortcuts, platform.accessibility, platform.permissions};
  if (!x11.isAvailable()) services.liveCorrectionProblem = x11.unavailableMessage();
  ViewParts::fill(parts, services);

  AppDelegate delegate(platform, store, std::move(parts));
  delegate.didFinishLaunching();
  return app.exec();
}
