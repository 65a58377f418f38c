#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dotaru/app/AppDelegate.h"
#include "Dotaru/platform/InputMethodLink.h"
#include "Dotaru/platform/InstalledApps.h"
#include "tests/fake/FakeVariantMenu.h"

namespace dotaru::fake {

// Stand-ins for the windows, the status item, the updater, the installed applications and the
// input-method engine. Each notes what happens to it in a shared log, so that the launch order
// can be read back.
struct FakeParts {
  struct Windows : MainWindowOpener {
    std::vector<Section> shown;
    int windowShows = 0;
    void show(Section section) override { shown.push_back(section); }
    void showWindow() override { ++windowShows; }
  };
  struct Status : StatusItem {
    int flashes = 0;
    void flash() override { ++flashes; }
  };
  // An updater without a feed: it can never check.
  struct Updates : Updater {
    std::vector<std::string>& log;
    explicit Updates(std::vector<std::string>& log) : log(log) {}
    void start() override { log.push_back("updates started"); }
    bool hasFeed() const override { return false; }
    bool canCheck() const override { return false; }
    void checkForUpdates() override {}
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    bool automaticallyDownloadsUpdates() const override { return false; }
    void setAutomaticallyDownloadsUpdates(bool) override {}
    std::optional<QDateTime> lastUpdateCheckDate() const override { return std::nullopt; }
  };

  // Installed applications as a test sets them; change() tells the listeners.
  struct Apps : InstalledApps {
    std::vector<std::string>& log;
    std::vector<AppEntry> list;
    std::vector<Handler> handlers;
    explicit Apps(std::vector<std::string>& log) : log(log) {}
    void start() override { log.push_back("scanner started"); }
    const std::vector<AppEntry>& apps() const override { return list; }
    void onChange(Handler handler) override { handlers.push_back(std::move(handler)); }
    void change(std::vector<AppEntry> apps) {
      list = std::move(apps);
      for (const auto& handler : handlers) handler();
    }
  };

  // The input-method engine as a test drives it; published holds every value the application
  // published, in order, committed every text it gave the engine to type.
  struct InputMethod : InputMethodLink {
    Handlers handlers;
    std::vector<bool> published;
    std::vector<std::string> committed;
    void start(Handlers told) override { handlers = std::move(told); }
    void publishCorrecting(bool correcting) override { published.push_back(correcting); }
    void commit(const std::string& text) override { committed.push_back(text); }
    void pressShortcut(const std::string& name) { handlers.shortcut(name); }
    bool correcting() const { return !published.empty() && published.back(); }
    void appear(bool hasFocus = false) {
      handlers.running(true);
      handlers.focus(hasFocus);
    }
    void focus(bool hasFocus) { handlers.focus(hasFocus); }
    void leave() { handlers.running(false); }
    void undo(const std::string& word) { handlers.undone(word); }
  };

  std::vector<std::string> log;
  Apps installedApps{log};
  InputMethod inputMethod;
  // The accessibility question: how often it was asked, and the answer (none: left open).
  int accessibilityQuestions = 0;
  std::optional<bool> accessibilityAnswer;
  Windows* windows = nullptr;
  Status* status = nullptr;
  FakeVariantMenu* menu = nullptr;

  // Parts that fill the pointers above as the delegate builds them.
  AppDelegate::Parts parts() {
    AppDelegate::Parts parts;
    parts.updates = [this] {
      log.push_back("updates created");
      return std::make_unique<Updates>(log);
    };
    parts.windows = [this](AppModel&, Updater&) {
      log.push_back("windows created");
      auto made = std::make_unique<Windows>();
      windows = made.get();
      return made;
    };
    parts.statusItem = [this](AppModel&, MainWindowOpener&, Updater&) {
      log.push_back("status item created");
      auto made = std::make_unique<Status>();
      status = made.get();
      return made;
    };
    parts.installedApps = &installedApps;
    parts.inputMethod = &inputMethod;
    parts.askForAccessibility = [this](std::function<void(bool)> answered) {
      ++accessibilityQuestions;
      if (accessibilityAnswer) answered(*accessibilityAnswer);
    };
    auto madeMenu = std::make_unique<FakeVariantMenu>();
    menu = madeMenu.get();
    parts.variantMenu = std::move(madeMenu);
    return parts;
  }
};

}  // namespace dotaru::fake
