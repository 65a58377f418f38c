#include "TextClient.h"

#include <fstream>
#include <sstream>

#include "TestDesktop.h"

namespace dotaru::test {

const char* TextClient::name(Kind kind) {
  switch (kind) {
    case Kind::gtk3: return "GTK 3";
    case Kind::gtk4: return "GTK 4";
    case Kind::qt6: return "Qt 6";
    case Kind::mousepad: return "mousepad";
    case Kind::chromium: return "Chromium";
  }
  return "?";
}

const char* TextClient::id(Kind kind) {
  switch (kind) {
    case Kind::gtk3: return "gtk3";
    case Kind::gtk4: return "gtk4";
    case Kind::qt6: return "qt6";
    case Kind::mousepad: return "mousepad";
    case Kind::chromium: return "chromium";
  }
  return "?";
}

std::vector<std::string> TextClient::command(Kind kind, const std::string& file) {
  switch (kind) {
    case Kind::gtk3: return {"/usr/bin/python3", DOTARU_GTK_CLIENT, "3", file};
    case Kind::gtk4: return {"/usr/bin/python3", DOTARU_GTK_CLIENT, "4", file};
    case Kind::qt6: return {DOTARU_QT_CLIENT, file};
    case Kind::mousepad: return {"mousepad", file};
    case Kind::chromium: return {};  // started by its session, on a page of its own
  }
  return {};
}

std::string TextClient::text() const {
  if (kind == Kind::mousepad || kind == Kind::chromium) return TestDesktop::focusedText(pid);
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TextClient::settledText(const std::string& expected, std::chrono::milliseconds settle) const {
  std::string shown = text(), before = shown;
  auto since = std::chrono::steady_clock::now();
  // A changed text restarts the clock: with `settle` at 2 s, a client adding a letter a second is
  // still waited for. Two minutes cap the wait, and the last text read is returned.
  TestDesktop::waitUntil([&] {
    if ((shown = text()) == expected) return true;
    if (shown != before) before = shown, since = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - since > settle;
  }, std::chrono::minutes(2));
  return shown;
}

}  // namespace dotaru::test
