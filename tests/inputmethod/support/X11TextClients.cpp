#include "X11TextClients.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "XdotoolTyping.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("X11 text clients: " + what);
}

}  // namespace

// A page whose text box takes the focus as it opens. Chromium's first window is a passing one:
// the page's is known by the page's title.
TextClient X11TextClients::startChromium() {
  const auto page = desktop_.folder() + "/page.html";
  std::ofstream(page) << "<!doctype html><title>Metin</title><textarea autofocus rows=20 cols=80></textarea>";
  desktop_.spawn({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                  "--password-store=basic", "--force-renderer-accessibility",
                  "--user-data-dir=" + desktop_.folder() + "/chromium", "file://" + page});
  const auto window = TestDesktop::findWindow("^Metin - Chromium$", 60s);
  require(window.id != 0, "Chromium did not show the page");
  TextClient client{TextClient::Kind::chromium, window.pid, window.id, ""};
  desktop_.activate(window.id);
  require(TestDesktop::waitUntil([&] { return client.text().empty(); }, 30s), "Chromium's text box has no focus");
  return client;
}

TextClient X11TextClients::start(TextClient::Kind kind) {
  if (kind == TextClient::Kind::chromium) return startChromium();
  if (kind == TextClient::Kind::mousepad) {
    auto window = desktop_.mousepad();
    return {kind, window.pid, window.id, ""};
  }
  TextClient client{kind, 0, 0, desktop_.folder() + "/" + TextClient::id(kind) + ".txt"};
  fs::remove(client.file);
  auto window = desktop_.startWindow(TextClient::command(kind, client.file));
  client.pid = window.pid;
  client.window = window.id;
  // The file appears when the window is active.
  require(TestDesktop::waitUntil([&] { return fs::exists(client.file); }, 20s),
          std::string(TextClient::name(kind)) + " did not become active");
  return client;
}

TextClient& X11TextClients::client(TextClient::Kind kind) {
  auto found = clients_.find(kind);
  // If start() throws, nothing is stored, so the next call tries again.
  if (found == clients_.end()) found = clients_.emplace(kind, start(kind)).first;
  auto& client = found->second;
  desktop_.activate(client.window);
  // The keys go to the active window, hence the activation before them.
  if (!client.text().empty()) {
    XdotoolTyping::keys({"ctrl+a", "BackSpace"});
    require(TestDesktop::waitUntil([&] { return client.text().empty(); }, 10s),
            std::string("cannot empty ") + TextClient::name(kind));
  }
  return client;
}

// Clearing the map ends the references client() gave out.
void X11TextClients::stopAll() {
  for (auto& [kind, client] : clients_) desktop_.stop(client.pid);
  clients_.clear();
}

}  // namespace dotaru::test
