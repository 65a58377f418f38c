#pragma once

#include <filesystem>
#include <memory>

#include <gio/gio.h>

#include "frontends/core/SettingsSnapshot.h"

namespace dotaru {

// The settings the engine applies: read at start, read again whenever the file changes. The
// tray replaces the file by renaming a new one over it, so the folder is watched. Reading happens
// on a worker thread; the new snapshot replaces the old one on the main loop, between keys.
class SettingsWatcher {
 public:
  explicit SettingsWatcher(std::filesystem::path file);
  ~SettingsWatcher();
  SettingsWatcher(const SettingsWatcher&) = delete;
  SettingsWatcher& operator=(const SettingsWatcher&) = delete;

  const SettingsSnapshot& current() const { return *current_; }

 private:
  static void changed(GFileMonitor* monitor, GFile* file, GFile* other, GFileMonitorEvent event, gpointer self);
  static void readInThread(GTask* task, gpointer source, gpointer data, GCancellable* cancellable);
  static void read(GObject* source, GAsyncResult* result, gpointer self);
  void reload();
  void take(std::unique_ptr<SettingsSnapshot> snapshot);

  std::filesystem::path file_;
  std::shared_ptr<const SettingsSnapshot> current_;
  GFileMonitor* monitor_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  bool reading_ = false;
  bool readAgain_ = false;  // the file changed while it was being read
};

}  // namespace dotaru
