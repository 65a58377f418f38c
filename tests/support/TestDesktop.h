#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "PipedProcess.h"

namespace dotaru::test {

// A private X11 desktop for the tests: Xvfb, a D-Bus session bus with the accessibility bus
// switched on, openbox, and a tray host if asked; editors on request. The scripts' launcher
// (scripts/lib/desktop.sh) starts it, and stops it when this process ends, even by a crash.
// HOME and the XDG folders live in a temporary folder, removed at the end unless
// DOTARU_KEEP_DESKTOP=1. The environment of this process points at it (DISPLAY,
// DBUS_SESSION_BUS_ADDRESS…), so start it before any QGuiApplication. Everything started is
// stopped in reverse order.
class TestDesktop {
 public:
  struct Options {
    bool tray = false;  // trayer, as on an ordinary desktop
  };

  TestDesktop();
  explicit TestDesktop(Options options);
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  struct Window {
    pid_t pid = 0;
    unsigned long id = 0;
  };

  const std::string& folder() const { return folder_; }
  std::string display() const;

  // Starts a program in the background (its output in the folder's logs); stopped at the end.
  pid_t spawn(const std::vector<std::string>& argv);
  void stop(pid_t pid);
  bool hasExited(pid_t pid);
  // mousepad, started on first use: waits until its window is active and its text has the
  // focus on the accessibility bus.
  Window mousepad();
  // Starts a program and waits until it has a visible window, then activates it.
  Window startWindow(const std::vector<std::string>& argv);
  // Waits for a visible window whose name contains `name` (of a program whose launcher started it
  // as another process); the window's own process is the one on the accessibility bus.
  static Window findWindow(const std::string& name, std::chrono::seconds limit);
  void activate(unsigned long window);

  // Runs a command to its end while `pump` runs the caller's event loop; gives its standard output.
  static std::string run(const std::vector<std::string>& argv, const std::function<void()>& pump = {},
                         int* status = nullptr);
  // Polls every 20 ms until the condition holds, at most `limit`.
  static bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                        const std::function<void()>& pump = {});

  // The text of a process's focused editable text, through the accessibility bus.
  static std::string focusedText(pid_t pid);

 private:
  void start(const Options& options);
  void shutdown();

  std::string folder_;
  std::unique_ptr<PipedProcess> launcher_;
  std::vector<pid_t> started_;
  Window mousepad_;
};

}  // namespace dotaru::test
