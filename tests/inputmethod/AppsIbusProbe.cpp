// A probe, not a test: Chromium and LibreOffice Writer typed into through IBus with Dotaru's
// engine on a private X11 desktop, beside the GTK 3 client the cases use, showing what each
// shows after each piece of typing, and what the engine wrote to /tmp/dotaru-probe.log meanwhile
// (an engine built with logging of its own there shows the steps and the client's reports).
// Firefox too, with prose typed at 20 and 10 ms a key (firefox-esr is installed by hand: no
// suite needs it yet). Built on demand: `cmake --build build --target dotaru_im_apps_probe`.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <signal.h>

#include "DotaruSettings.h"
#include "TurkishProse.h"
#include "TypedText.h"
#include "WrongWords.h"
#include "X11IbusRig.h"

namespace dotaru::test {
namespace {

using namespace std::chrono_literals;

X11IbusRig* rig = nullptr;

struct App {
  TestDesktop::Window window;
  pid_t launched = 0;
  std::string text() const { return TestDesktop::focusedText(window.pid); }
  std::string settled() const {
    std::string before = text(), now;
    while (TestDesktop::waitUntil([&] { return (now = text()) != before; }, 1500ms)) before = now;
    return now;
  }
};

class AppsIbusProbe : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    rig = new X11IbusRig(TestDesktop::Options{.tray = true});
    DotaruSettings::write("chromium");
    rig->session().useDotaru(DOTARU_BUILD_FOLDER);
    rig->setCorrecting(true);
    rig->chooseDotaru();
  }
  static void TearDownTestSuite() {
    delete rig;
    rig = nullptr;
  }

  // Types each piece, then shows the text and what the engine logged for it.
  static void probe(const App& app, const std::vector<std::pair<std::string, std::vector<std::string>>>& pieces) {
    for (const auto& [text, keys] : pieces) {
      std::ofstream("/tmp/dotaru-probe.log", std::ios::trunc);
      if (!text.empty()) rig->session().type(text, 60);
      if (!keys.empty()) rig->session().keys(keys);
      const auto shown = app.settled();
      std::ifstream log("/tmp/dotaru-probe.log");
      std::printf("==== typed \"%s\" + %zu keys\n%s==== shows \"%s\"\n", text.c_str(), keys.size(),
                  std::string(std::istreambuf_iterator<char>(log), {}).c_str(), shown.c_str());
    }
  }
};

TEST_F(AppsIbusProbe, Chromium) {
  auto& desktop = rig->session().desktop();
  const auto page = desktop.folder() + "/page.html";
  std::ofstream(page) << "<!doctype html><title>Metin</title><textarea autofocus rows=20 cols=80></textarea>";
  App app;
  app.launched = desktop.spawn({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                                "--disable-gpu", "--password-store=basic", "--force-renderer-accessibility",
                                "--user-data-dir=" + desktop.folder() + "/chromium", "file://" + page});
  app.window = TestDesktop::findWindow("^Metin - Chromium$", 60s);
  ASSERT_NE(app.window.id, 0u);
  desktop.activate(app.window.id);
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return app.text().empty(); }, 30s));
  std::this_thread::sleep_for(2s);
  probe(app, {{"nasilsin ", {}}, {"omer ", {}}, {"", {"BackSpace"}}, {"cok guzel", {}}, {"", {"Return"}}});
  desktop.stop(app.launched);
}

TEST_F(AppsIbusProbe, Writer) {
  auto& desktop = rig->session().desktop();
  App app;
  app.launched = desktop.spawn({"soffice", "--writer", "--norestore", "--nologo"});
  app.window = TestDesktop::findWindow("LibreOffice Writer$", 90s);
  ASSERT_NE(app.window.id, 0u);
  desktop.activate(app.window.id);
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return app.text().empty(); }, 30s));
  std::this_thread::sleep_for(2s);
  probe(app, {{"nasilsin ", {}}, {"omer ", {}}, {"", {"BackSpace"}}, {"", {"BackSpace"}}, {"cok guzel ", {}}});
  if (app.window.pid > 0) kill(app.window.pid, SIGTERM);
  desktop.stop(app.launched);
}

TEST_F(AppsIbusProbe, Firefox) {
  auto& desktop = rig->session().desktop();
  const auto page = desktop.folder() + "/page.html";
  std::ofstream(page) << "<!doctype html><title>Metin</title><textarea autofocus rows=20 cols=80></textarea>";
  setenv("GNOME_ACCESSIBILITY", "1", 1);
  App app;
  app.launched = desktop.spawn({"firefox-esr", "--no-remote", "--new-instance", "--profile",
                                desktop.folder() + "/firefox", "file://" + page});
  std::filesystem::create_directories(desktop.folder() + "/firefox");
  app.window = TestDesktop::findWindow("^Metin", 90s);
  ASSERT_NE(app.window.id, 0u);
  desktop.activate(app.window.id);
  ASSERT_TRUE(TestDesktop::waitUntil([&] { return app.text().empty(); }, 30s));
  std::this_thread::sleep_for(2s);
  probe(app, {{"nasilsin ", {}}, {"omer ", {}}, {"", {"BackSpace"}}, {"cok guzel", {}}, {"", {"Return"}}});
  for (int delay : {20, 10}) {
    rig->session().keys({"ctrl+a", "BackSpace"});
    const auto typed = turkishProse(100);
    const auto expected = typedText(typed, DotaruSettings::ignoredWords(), DotaruSettings::spellings());
    rig->session().type(typed, delay);
    const auto shown = app.settled();
    std::printf("==== Firefox prose at %d ms: %d words wrong\n", delay, shown == expected ? 0 : wrongWords(expected, shown));
  }
  desktop.stop(app.launched);
}

// The same typing in the GTK 3 client the cases use, to compare what it reports.
TEST_F(AppsIbusProbe, Gtk3) {
  auto& client = rig->client(TextClient::Kind::gtk3);
  std::ofstream("/tmp/dotaru-probe.log", std::ios::trunc);
  rig->session().type("nasilsin omer ", 60);
  rig->session().keys({"BackSpace"});
  std::printf("==== shows \"%s\"\n", client.settledText("nasılsın omer").c_str());
  std::ifstream log("/tmp/dotaru-probe.log");
  std::printf("%s", std::string(std::istreambuf_iterator<char>(log), {}).c_str());
}

}  // namespace
}  // namespace dotaru::test
