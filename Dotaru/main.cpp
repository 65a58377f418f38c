// Dotaru: corrects ASCII-typed Turkish while the user types, in the applications the user enables.
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>

#include "Dotaru/app/AppDelegate.h"
#ifdef DOTARU_HAVE_WORDCHECK
#include "wordcheck/LoadedWordChooser.h"
#endif
#include "Dotaru/app/CommandLine.h"
#include "Dotaru/app/InstanceRequests.h"
#include "Dotaru/app/QuitOnSignals.h"
#include "Dotaru/platform/gnome/GSettingsInputSources.h"
#include "Dotaru/platform/instance/DBusSingleInstance.h"
#include "Dotaru/platform/instance/LockFileSingleInstance.h"
#include "Dotaru/platform/inputmethod/DBusInputMethodLink.h"
#include "Dotaru/platform/linux/X11Platform.h"
#include "Dotaru/platform/session/SessionFrontApps.h"
#include "Dotaru/updates/AppUpdates.h"
#include "Dotaru/xdg/InstalledAppsScanner.h"
#include "Dotaru/xdg/XdgLoginItem.h"
#include "Dotaru/views/ViewParts.h"
#include "DotaruCore/JsonFileStore.h"

using namespace dotaru;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Dotaru");
  QApplication::setApplicationVersion(DOTARU_VERSION);
  // Ties the windows to the installed desktop entry (its name and icon in docks and task lists).
  QGuiApplication::setDesktopFileName(DOTARU_APP_ID);
  const CommandLine::Result command = CommandLine::parse(QApplication::arguments());
  if (command.outcome != CommandLine::Outcome::run) return CommandLine::print(command);

  // One Dotaru per session, settled before anything touches the keyboard: a second tap would
  // correct every word twice.
  DBusSingleInstance busInstance;
  LockFileSingleInstance lockInstance(LockFileSingleInstance::defaultPath());
  SingleInstance& instance = busInstance.isAvailable() ? static_cast<SingleInstance&>(busInstance) : lockInstance;
  // Only the instance that owns org.dotaru.Dotaru tells the engine anything; its interface is
  // in place before an engine can see the name.
  std::unique_ptr<DBusInputMethodLink> inputMethod;
  if (&instance == &busInstance) inputMethod = std::make_unique<DBusInputMethodLink>(busInstance.bus(), busInstance.exported());
  switch (instance.claim(command.request.value_or(CommandLine::plainLaunch()))) {
    case SingleInstance::Claim::handedOver: return 0;
    case SingleInstance::Claim::refused:
      std::fprintf(stderr, "dotaru: %s\n", instance.problem().c_str());
      return 1;
    case SingleInstance::Claim::first:
      if (!instance.problem().empty()) std::fprintf(stderr, "dotaru: %s\n", instance.problem().c_str());
      break;
  }
  ViewParts::prepareApplication(app);
  QuitOnSignals quitOnSignals;

  JsonFileStore store;
  if (!store.lastError().empty()) std::fprintf(stderr, "dotaru: %s\n", store.lastError().c_str());
  if (const auto& aside = store.setAside())
    std::fprintf(stderr, "dotaru: %s could not be read (%s): moved it to %s and started with the default settings\n",
                 store.path().c_str(), aside->reason.c_str(), aside->copy.c_str());
  // Read before the X11 services start, so that they name the application already in front.
  InstalledAppsScanner installedApps;
  installedApps.start();
  // A Wayland session tells the application in front itself; the X server sees only its X clients.
  const std::unique_ptr<FrontAppSource> sessionFrontApps =
      SessionFrontApps::forSession(SessionKind::current(), installedApps);
  X11Platform x11(installedApps, sessionFrontApps.get());
  // Without X11 (a Wayland session) everything but live correction still works.
  if (!x11.isAvailable()) std::fprintf(stderr, "dotaru: %s\n", x11.unavailableMessage().c_str());

  const Platform platform = x11.platform();
  GlobalShortcuts shortcuts(platform.keyGrabber, store);
  AppDelegate::Parts parts;
  parts.updates = [&store] { return std::make_unique<AppUpdates>(store); };
  parts.installedApps = &installedApps;
  parts.inputMethod = inputMethod.get();
  const std::string problem = x11.isAvailable() ? std::string() : x11.unavailableMessage();
  XdgLoginItem loginItem;
  ViewServices services{.shortcuts = shortcuts, .accessibility = platform.accessibility, .loginItem = loginItem,
                        .liveCorrectionProblem = problem};
  services.settingsError = [&store] { return store.lastError(); };
  services.settingsSetAside = [&store] { return store.setAside(); };
  services.settingsFile = store.path().string();
  services.session = SessionKind::current();
#ifdef DOTARU_HAVE_WORDCHECK
  services.wordCheckUnavailable = [] { return WordCheckDictionaries::unavailableReason(); };
#endif
  // Only GNOME keeps its input sources in GSettings; elsewhere Settings gives the im-config line.
  std::unique_ptr<GSettingsInputSources> inputSources;
  if (services.session.desktop == SessionKind::Desktop::gnome) inputSources = std::make_unique<GSettingsInputSources>();
  services.inputSources = inputSources.get();
  ViewParts::fill(parts, services);

  AppDelegate delegate(platform, shortcuts, store, std::move(parts));
#ifdef DOTARU_HAVE_WORDCHECK
  // Loaded only while the word check is on.
  delegate.eventTap().setWordCheckLoader(dotaru::loadSharedWordChooser);
#endif
  InstanceRequests requests(delegate.model(), delegate.windows());
  instance.onRequest([&requests](const InstanceRequest& request) { return requests.handle(request); });
  delegate.didFinishLaunching();
  if (command.request) requests.handle(*command.request);
  return app.exec();
}
