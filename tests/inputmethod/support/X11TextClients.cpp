/*
 * Keeps one running client per kind in a map and hands it out focused and empty. A small client is
 * ready once its text file exists, mousepad once the desktop returns its window.
 */
#include "X11TextClients.h"

#include <filesystem>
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

TextClient X11TextClients::start(TextClient::Kind kind) {
  if (kind == TextClient::Kind::mousepad) {
    auto window = desktop_.mousepad();
    return {kind, window.pid, window.id, ""};
  }
  TextClient client{kind, 0, 0, desktop_.folder() + "/" + TextClient::id(kind) + ".txt"};
  // A file left by an earlier client of this kind would end the wait below at once.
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
