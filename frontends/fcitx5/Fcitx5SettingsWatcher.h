#pragma once

#include <memory>
#include <thread>

#include <fcitx-utils/event.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/unixfd.h>

namespace dotaru {

class SettingsReload;

// Watches the settings file's folder with inotify on Fcitx5's event loop (a folder missing at
// start is looked for now and then) and runs each read of the file on a worker thread, handing
// the result to the core on the loop.
class Fcitx5SettingsWatcher {
 public:
  // Reads the file once at once, then watches; the reload must outlive the watcher.
  Fcitx5SettingsWatcher(fcitx::EventLoop& loop, SettingsReload& reload);
  ~Fcitx5SettingsWatcher();
  Fcitx5SettingsWatcher(const Fcitx5SettingsWatcher&) = delete;
  Fcitx5SettingsWatcher& operator=(const Fcitx5SettingsWatcher&) = delete;

 private:
  bool watch();
  bool notified();
  void startRead();

  fcitx::EventLoop& loop_;
  SettingsReload& reload_;
  fcitx::UnixFD inotify_;
  std::unique_ptr<fcitx::EventSourceIO> notifications_;
  std::unique_ptr<fcitx::EventSourceTime> lookAgain_;  // while the folder is missing
  fcitx::EventDispatcher dispatcher_;
  std::thread reader_;
};

}  // namespace dotaru
