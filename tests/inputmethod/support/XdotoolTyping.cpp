/*
 * Sends text and key combinations to the active window by running xdotool. Text is cut at line
 * breaks: each line is one `xdotool type` call, each break a Return through keys() followed by a
 * pause.
 */
#include "XdotoolTyping.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "TestDesktop.h"

namespace dotaru::test::XdotoolTyping {
namespace {

using namespace std::chrono_literals;

// Time for the client to take in a line before the next key (people pause after Return too).
constexpr auto kPauseAfterReturn = 100ms;

}  // namespace

double type(const std::string& text, int delayMs) {
  const auto began = std::chrono::steady_clock::now();
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find('\n', start);
    const auto line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // "a\n\nb" becomes a, Return, Return, b: the empty line between types nothing.
    if (!line.empty()) TestDesktop::run({"xdotool", "type", "--delay", std::to_string(delayMs), line});
    if (end == std::string::npos) break;
    keys({"Return"});
    std::this_thread::sleep_for(kPauseAfterReturn);
    start = end + 1;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  // The pace includes the pauses and xdotool's own start; the minimum of 1 avoids dividing by zero
  // for an empty text.
  return took.count() / std::max<std::size_t>(text.size(), 1);
}

void keys(const std::vector<std::string>& combinations) {
  std::vector<std::string> argv{"xdotool", "key", "--delay", "20"};
  argv.insert(argv.end(), combinations.begin(), combinations.end());
  TestDesktop::run(argv);
}

}  // namespace dotaru::test::XdotoolTyping
