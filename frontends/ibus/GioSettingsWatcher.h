#pragma once

#include <gio/gio.h>

namespace dotaru {

class SettingsReload;

// Watches the settings file's folder with GIO and runs each read of the file on a worker thread
// (GTask), handing the result to the core on the main loop.
class GioSettingsWatcher {
 public:
  // Reads the file once at once, then watches; the reload must outlive the watcher.
  explicit GioSettingsWatcher(SettingsReload& reload);
  ~GioSettingsWatcher();
  GioSettingsWatcher(const GioSettingsWatcher&) = delete;
  GioSettingsWatcher& operator=(const GioSettingsWatcher&) = delete;

 private:
  static void changed(GFileMonitor* monitor, GFile* file, GFile* other, GFileMonitorEvent event, gpointer self);
  static void readInThread(GTask* task, gpointer source, gpointer data, GCancellable* cancellable);
  static void read(GObject* source, GAsyncResult* result, gpointer self);
  void startRead();

  SettingsReload& reload_;
  GFileMonitor* monitor_ = nullptr;
  GCancellable* cancellable_ = nullptr;
};

}  // namespace dotaru
