/*
 * Runs the X11 tests on a desktop started for them. main brings up the TestDesktop, then Qt, then
 * the tests, and takes them down in reverse. The helpers reach the desktop through one pointer and
 * keep Qt's event loop turning while they wait.
 */
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "X11TestSupport.h"

namespace dotaru::test {
namespace {
// Borrowed from main and set only while its desktop lives; desktop() must not be called outside
// that time.
TestDesktop* theDesktop = nullptr;
}

TestDesktop& desktop() { return *theDesktop; }

void pump() { QTest::qWait(10); }

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  return TestDesktop::waitUntil(condition, limit, pump);
}

std::string run(const std::vector<std::string>& argv, int* status) { return TestDesktop::run(argv, pump, status); }

void xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  run(argv);
}

TestDesktop::Window emptyMousepad() {
  auto window = desktop().mousepad();
  // The keys below go to whatever window is active, so mousepad must come to the front first.
  desktop().activate(window.id);
  xdotool({"key", "--clearmodifiers", "ctrl+a", "BackSpace"});
  waitFor([&] { return mousepadText().empty(); });
  return window;
}

std::string mousepadText() { return TestDesktop::focusedText(desktop().mousepad().pid); }

}  // namespace dotaru::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing needs no desktop, so it ends before one is started.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  std::unique_ptr<dotaru::test::TestDesktop> desktop;
  try {
    desktop = std::make_unique<dotaru::test::TestDesktop>();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  dotaru::test::theDesktop = desktop.get();
  // Qt picks its platform plugin when QApplication is constructed, so this has to come before it.
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    // The inner scope destroys the application while the desktop is still running.
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  dotaru::test::theDesktop = nullptr;
  return result;
}
