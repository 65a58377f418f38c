#include "frontends/ibus/SettingsWatcher.h"

#include <string>
#include <utility>

namespace dotaru {
namespace {

// The snapshot a read gives, or null when the file could not be read (the last one stays).
std::unique_ptr<SettingsSnapshot> readSnapshot(const std::filesystem::path& file) {
  std::string error;
  auto snapshot = SettingsSnapshot::read(file, error);
  if (!snapshot) {
    g_warning("keeping the settings read before: %s", error.c_str());
    return nullptr;
  }
  return std::make_unique<SettingsSnapshot>(std::move(*snapshot));
}

bool names(GFile* file, const std::string& name) {
  if (!file) return false;
  char* base = g_file_get_basename(file);
  const bool same = base && name == base;
  g_free(base);
  return same;
}

bool isFolder(GFile* file, const std::filesystem::path& folder) {
  char* path = file ? g_file_get_path(file) : nullptr;
  const bool same = path && folder == path;
  g_free(path);
  return same;
}

}  // namespace

SettingsWatcher::SettingsWatcher(std::filesystem::path file)
    : file_(std::move(file)), current_(std::make_shared<const SettingsSnapshot>()) {
  cancellable_ = g_cancellable_new();
  GFile* folder = g_file_new_for_path(file_.parent_path().c_str());
  GError* error = nullptr;
  monitor_ = g_file_monitor_directory(folder, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
  g_object_unref(folder);
  if (monitor_) {
    g_signal_connect(monitor_, "changed", G_CALLBACK(changed), this);
  } else {
    g_warning("settings changes will not be seen: %s", error->message);
    g_error_free(error);
  }
  take(readSnapshot(file_));
}

SettingsWatcher::~SettingsWatcher() {
  g_cancellable_cancel(cancellable_);
  if (monitor_) {
    g_signal_handlers_disconnect_by_data(monitor_, this);
    g_file_monitor_cancel(monitor_);
    g_object_unref(monitor_);
  }
  g_object_unref(cancellable_);
}

void SettingsWatcher::changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent, gpointer self) {
  auto* watcher = static_cast<SettingsWatcher*>(self);
  const std::string name = watcher->file_.filename().string();
  // A folder missing at start is looked for now and then: once it appears, the file may already
  // be in it, written before anything watched it.
  if (names(file, name) || names(other, name) || isFolder(file, watcher->file_.parent_path())) watcher->reload();
}

void SettingsWatcher::reload() {
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  GTask* task = g_task_new(nullptr, cancellable_, read, this);
  g_task_set_task_data(task, new std::filesystem::path(file_),
                       [](gpointer path) { delete static_cast<std::filesystem::path*>(path); });
  g_task_run_in_thread(task, readInThread);
  g_object_unref(task);
}

void SettingsWatcher::readInThread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto snapshot = readSnapshot(*static_cast<std::filesystem::path*>(data));
  g_task_return_pointer(task, snapshot.release(), [](gpointer p) { delete static_cast<SettingsSnapshot*>(p); });
}

void SettingsWatcher::read(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  std::unique_ptr<SettingsSnapshot> snapshot(
      static_cast<SettingsSnapshot*>(g_task_propagate_pointer(G_TASK(result), &error)));
  if (error) {  // cancelled: the watcher is gone
    g_error_free(error);
    return;
  }
  auto* watcher = static_cast<SettingsWatcher*>(self);
  watcher->reading_ = false;
  watcher->take(std::move(snapshot));
  if (std::exchange(watcher->readAgain_, false)) watcher->reload();
}

void SettingsWatcher::take(std::unique_ptr<SettingsSnapshot> snapshot) {
  if (snapshot) current_ = std::move(snapshot);
}

}  // namespace dotaru
