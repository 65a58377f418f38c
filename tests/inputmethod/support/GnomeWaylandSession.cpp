#include "GnomeWaylandSession.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "DotaruInstall.h"
#include "LauncherEnvironment.h"
#include "Spawn.h"
#include "TestDesktop.h"

namespace dotaru::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error("GNOME Wayland session: " + what);
}

// A key of the US layout typed with Shift.
bool needsShift(char c) {
  // The cast matters: isupper is undefined for a negative char.
  return std::isupper(static_cast<unsigned char>(c)) || std::string_view("~!@#$%^&*()_+{}|:\"<>?").find(c) != std::string_view::npos;
}

// How long the client's text must stay the same before settle() takes it as complete.
constexpr auto kSettled = 100ms;

}  // namespace

GnomeWaylandSession::GnomeWaylandSession(Options options) {
  // mkdtemp replaces the X's in place, so this has to be a writable array.
  char pattern[] = "/tmp/dotaru-gnome.XXXXXX";
  require(mkdtemp(pattern), "no temporary folder");
  folder_ = pattern;
  try {
    start(options);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the helpers are ended here,
    // before their folder goes.
    keyboard_.reset();
    launcher_.reset();  // which removes the folder, if it ran
    std::error_code ignored;
    // The error code overload keeps a failed removal from replacing the exception being rethrown.
    fs::remove_all(folder_, ignored);
    throw;
  }
}

void GnomeWaylandSession::start(const Options& options) {
  components_ = folder_ + "/ibus-components";
  fs::create_directories(components_);
  for (const auto& file : options.components)
    fs::copy_file(file, components_ + "/" + fs::path(file).filename().string());
  std::vector<std::string> argv{"bash", DOTARU_GNOME_SESSION, "--folder", folder_, "--components", components_};
  for (const auto& engine : options.inputSources) argv.insert(argv.end(), {"--input-source", engine});
  for (const auto& extension : options.extensions) argv.insert(argv.end(), {"--extension", extension});
  // The launcher's own words (why it failed) go to this process's standard error.
  launcher_ = std::make_unique<PipedProcess>(argv, "", 30s);
  // gnome-shell takes 5 to 15 s to choose the input source on a loaded machine.
  require(takeLauncherEnvironment(*launcher_, 120s), "the session did not start");
  keyboard_ = std::make_unique<PipedProcess>(std::vector<std::string>{"/usr/bin/python3", DOTARU_REMOTE_KEYBOARD},
                                             folder_ + "/logs/remote-keyboard.log");
  require(keyboard_->readLine(30s) == "ready", "no remote-desktop session");
  // The session starts in the overview.
  keys({"Escape"});
}

GnomeWaylandSession::~GnomeWaylandSession() {
  stopClient();
  keyboard_.reset();
  launcher_.reset();
}

std::string GnomeWaylandSession::installDotaru(const std::string& buildFolder, const std::string& prefix) {
  return test::installDotaru(buildFolder, prefix, prefix);
}

// Needs at least one engine, since front() is taken.
void GnomeWaylandSession::setInputSources(const std::vector<std::string>& engines) {
  auto set = [](const std::vector<std::string>& sources) {
    std::string list;
    // Builds the list gsettings parses: engines a and b give [('ibus', 'a'), ('ibus', 'b')].
    for (const auto& engine : sources) list += (list.empty() ? "" : ", ") + ("('ibus', '" + engine + "')");
    TestDesktop::run({"gsettings", "set", "org.gnome.desktop.input-sources", "sources", "[" + list + "]"});
  };
  // GNOME keeps the source in use when it is still in the list: the first alone, then all.
  set({engines.front()});
  require(TestDesktop::waitUntil([&] { return engine() == engines.front(); }, 20s),
          "GNOME Shell did not choose " + engines.front());
  set(engines);
}

std::string GnomeWaylandSession::engine() const {
  auto name = TestDesktop::run({"ibus", "engine"});
  while (!name.empty() && name.back() == '\n') name.pop_back();
  // Without its newline the name can be compared with an input source's.
  return name;
}

void GnomeWaylandSession::stopClient() {
  if (!client_.pid) return;
  Spawn::stop(client_.pid, 5s);
  client_ = {};
}

TextClient& GnomeWaylandSession::client(TextClient::Kind kind) {
  require(kind != TextClient::Kind::mousepad, "no editor on this session");
  if (client_.pid && client_.kind == kind) {
    empty();
    return client_;
  }
  stopClient();
  const std::string name = TextClient::id(kind);
  client_ = {kind, 0, 0, folder_ + "/" + name + ".txt"};
  fs::remove(client_.file);
  client_.pid = Spawn(TextClient::command(kind, client_.file)).noInput().log(folder_ + "/logs/" + name + ".log").start();
  // The file appears when the window is active; a key that comes back shows that the keyboard
  // and the input method reach it (a key before that is lost).
  require(TestDesktop::waitUntil([&] { return fs::exists(client_.file); }, 20s), name + " did not become active");
  require(TestDesktop::waitUntil([&] {
            type(".", 10);
            return TestDesktop::waitUntil([&] { return !client_.text().empty(); }, 1s);
          }, 20s),
          "keys do not reach " + name);
  empty();
  return client_;
}

void GnomeWaylandSession::empty() {
  // No keys are pressed for an empty text, but the wait below still runs.
  if (!client_.text().empty()) keys({"ctrl+a", "BackSpace"});
  require(TestDesktop::waitUntil([&] { return client_.text().empty(); }, 10s),
          std::string("cannot empty ") + TextClient::name(client_.kind) + ", which shows \"" + client_.text() + "\"");
}

// Splits the text wherever an unshifted key is followed by a shifted one, and settles between the
// pieces. "Hi There" goes as "Hi " and "There", while "ABc" stays whole. The pace is averaged by
// keys: 3 keys at 20 ms and 5 at 28 ms give (60 + 140) / 8 = 25. The waits between pieces are not
// counted. An empty text sends nothing and gives 0.
double GnomeWaylandSession::type(const std::string& text, int delayMs) {
  double typing = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = start + 1;
    while (end < text.size() && !(needsShift(text[end]) && !needsShift(text[end - 1]))) ++end;
    // The first piece follows nothing typed by this call, and without a client there is no text to
    // watch.
    if (start > 0 && client_.pid) settle();
    typing += std::stod(command(nlohmann::json{{"type", text.substr(start, end - start)}, {"delay", delayMs}}.dump())) *
              static_cast<double>(end - start);
    start = end;
  }
  return typing / std::max<std::size_t>(text.size(), 1);
}

// Returns once the text has been unchanged for longer than kSettled. Each change restarts that
// time; after 5 s it goes on without failing, even if the text still changes.
void GnomeWaylandSession::settle() {
  std::string before = client_.text();
  auto since = std::chrono::steady_clock::now();
  TestDesktop::waitUntil([&] {
    if (auto now = client_.text(); now != before) before = now, since = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - since > kSettled;
  }, 5s);
}

void GnomeWaylandSession::keys(const std::vector<std::string>& combinations) {
  command(nlohmann::json{{"keys", combinations}}.dump());
}

std::string GnomeWaylandSession::command(const std::string& json) {
  keyboard_->writeLine(json);
  // The limit is long because the answer to a "type" command carries the pace reached, so it can
  // come only after the whole piece is typed.
  const auto answer = keyboard_->readLine(10min);
  require(answer && answer->starts_with("ok"), "the keyboard answered " + answer.value_or("nothing"));
  // "ok 25" gives "25"; a plain "ok" gives an empty string.
  return answer->size() > 3 ? answer->substr(3) : "";
}

}  // namespace dotaru::test
