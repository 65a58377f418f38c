#include "frontends/ibus/GioSettingsWatcher.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontends/core/SettingsReload.h"

namespace dotaru {
namespace {

std::string baseName(GFile* file) {
  char* base = file ? g_file_get_basename(file) : nullptr;
  std::string name = base ? base : "";
  g_free(base);
  return name;
}

bool isFolder(GFile* file, const std::filesystem::path& folder) {
  char* path = file ? g_file_get_path(file) : nullptr;
  const bool same = path && folder == path;
  g_free(path);
  return same;
}

struct ReadResult {
  std::optional<SettingsSnapshot> snapshot;
  std::string error;
};

}  // namespace

GioSettingsWatcher::GioSettingsWatcher(SettingsReload& reload) : reload_(reload), cancellable_(g_cancellable_new()) {
  reload_.setStartRead([this] { startRead(); });
  GFile* folder = g_file_new_for_path(reload_.file().parent_path().c_str());
  GError* error = nullptr;
  monitor_ = g_file_monitor_directory(folder, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
  g_object_unref(folder);
  if (monitor_) {
    g_signal_connect(monitor_, "changed", G_CALLBACK(changed), this);
  } else {
    g_warning("settings changes will not be seen: %s", error->message);
    g_error_free(error);
  }
  reload_.readNow();
}

GioSettingsWatcher::~GioSettingsWatcher() {
  reload_.setStartRead({});
  g_cancellable_cancel(cancellable_);
  if (monitor_) {
    g_signal_handlers_disconnect_by_data(monitor_, this);
    g_file_monitor_cancel(monitor_);
    g_object_unref(monitor_);
  }
  g_object_unref(cancellable_);
}

void GioSettingsWatcher::changed(GFileMonitor*, GFile* file, GFile* other, GFileMonitorEvent, gpointer self) {
  auto& reload = static_cast<GioSettingsWatcher*>(self)->reload_;
  // A folder missing at start is looked for now and then: once it appears, the file may already
  // be in it, written before anything watched it.
  if (isFolder(file, reload.file().parent_path())) return reload.changed({});
  reload.changed(baseName(file));
  if (other) reload.changed(baseName(other));
}

void GioSettingsWatcher::startRead() {
  GTask* task = g_task_new(nullptr, cancellable_, read, this);
  g_task_set_task_data(task, new std::filesystem::path(reload_.file()),
                       [](gpointer path) { delete static_cast<std::filesystem::path*>(path); });
  g_task_run_in_thread(task, readInThread);
  g_object_unref(task);
}

void GioSettingsWatcher::readInThread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto result = std::make_unique<ReadResult>();
  result->snapshot = SettingsSnapshot::read(*static_cast<std::filesystem::path*>(data), result->error);
  g_task_return_pointer(task, result.release(), [](gpointer p) { delete static_cast<ReadResult*>(p); });
}

void GioSettingsWatcher::read(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  std::unique_ptr<ReadResult> read(static_cast<ReadResult*>(g_task_propagate_pointer(G_TASK(result), &error)));
  if (error) {  // cancelled: the watcher is gone
    g_error_free(error);
    return;
  }
  static_cast<GioSettingsWatcher*>(self)->reload_.finished(std::move(read->snapshot), read->error);
}

}  // namespace dotaru
