#pragma once

#include <filesystem>
#include <memory>
#include <thread>

#include <fcitx-utils/event.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/unixfd.h>

#include "frontends/core/SettingsSnapshot.h"

namespace dotaru {

// The settings the addon applies: read at start, read again whenever the file changes. The tray
// replaces the file by renaming a new one over it, so the folder is watched (inotify); a folder
// missing at start is looked for now and then. Reading happens on a worker thread; the new
// snapshot replaces the old one on the event loop, between keys.
class SettingsFileWatcher {
 public:
  SettingsFileWatcher(fcitx::EventLoop& loop, std::filesystem::path file);
  ~SettingsFileWatcher();
  SettingsFileWatcher(const SettingsFileWatcher&) = delete;
  SettingsFileWatcher& operator=(const SettingsFileWatcher&) = delete;

  const SettingsSnapshot& current() const { return *current_; }

 private:
  bool watch();
  bool notified();
  void reload();
  void take(std::shared_ptr<SettingsSnapshot> snapshot);

  fcitx::EventLoop& loop_;
  std::filesystem::path file_;
  std::shared_ptr<const SettingsSnapshot> current_;
  fcitx::UnixFD inotify_;
  std::unique_ptr<fcitx::EventSourceIO> notifications_;
  std::unique_ptr<fcitx::EventSourceTime> lookAgain_;  // while the folder is missing
  fcitx::EventDispatcher dispatcher_;
  std::thread reader_;
  bool reading_ = false;
  bool readAgain_ = false;  // the file changed while it was being read
};

}  // namespace dotaru
