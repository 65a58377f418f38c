#include "InputMethodRig.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestDesktop.h"
#include "WrongWords.h"

namespace dotaru::test {

using namespace std::chrono_literals;

InputMethodRig::InputMethodRig() { setenv("DOTARU_TRAY_PROGRAM", FakeTray::program().c_str(), 1); }

InputMethodRig::~InputMethodRig() = default;

void InputMethodRig::setCorrecting(bool correcting) {
  if (!tray_) tray_ = std::make_unique<FakeTray>(correcting, folder());
  else tray_->setCorrecting(correcting);
}

void InputMethodRig::stopFakeTray() { tray_.reset(); }

bool InputMethodRig::awaitCorrection(Kind kind) {
  return TestDesktop::waitUntil([&] {
    auto& field = client(kind);
    type("cok ", keyDelayMs());
    return field.settledText("çok ", 300ms) == "çok ";
  }, 30s);
}

int InputMethodRig::typeCountingWrongWords(Kind kind, const std::string& text, int delayMs,
                                           const std::string& expected, const std::string& what) {
  auto& field = client(kind);
  const double pace = type(text, delayMs);
  const auto shown = field.settledText(expected);
  const int wrong = shown == expected ? 0 : std::max(1, wrongWords(expected, shown));
  std::printf("[ measure  ] %s, %s, %s: %zu characters, %d ms a key asked (%.1f reached): %d words wrong\n",
              name().c_str(), TextClient::name(kind), what.c_str(), text.size(), delayMs, pace, wrong);
  return wrong;
}

std::string InputMethodRig::programOf(pid_t pid) {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return error ? "" : program.filename().string();
}

std::optional<std::string> InputMethodRig::engineEnvironment(const std::string& variable) const {
  const pid_t engine = engineProcess();
  if (!engine) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(engine) + "/environ");
  const std::string prefix = variable + "=";
  for (std::string entry; std::getline(in, entry, '\0');)
    if (entry.starts_with(prefix)) return entry.substr(prefix.size());
  return std::nullopt;
}

}  // namespace dotaru::test
