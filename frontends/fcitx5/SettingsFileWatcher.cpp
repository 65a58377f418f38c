#include "frontends/fcitx5/SettingsFileWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <string>
#include <utility>

#include <fcitx-utils/log.h>

namespace dotaru {
namespace {

constexpr std::uint64_t lookAgainAfter = 2'000'000;  // µs, while the folder is missing

// The snapshot a read gives, or null when the file could not be read (the last one stays).
std::shared_ptr<SettingsSnapshot> readSnapshot(const std::filesystem::path& file) {
  std::string error;
  auto snapshot = SettingsSnapshot::read(file, error);
  if (!snapshot) {
    FCITX_WARN() << "keeping the settings read before: " << error;
    return nullptr;
  }
  return std::make_shared<SettingsSnapshot>(std::move(*snapshot));
}

}  // namespace

SettingsFileWatcher::SettingsFileWatcher(fcitx::EventLoop& loop, std::filesystem::path file)
    : loop_(loop), file_(std::move(file)), current_(std::make_shared<const SettingsSnapshot>()) {
  dispatcher_.attach(&loop_);
  inotify_.give(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!inotify_.isValid()) FCITX_WARN() << "settings changes will not be seen: no inotify";
  if (inotify_.isValid() && !watch()) {
    lookAgain_ = loop_.addTimeEvent(CLOCK_MONOTONIC, fcitx::now(CLOCK_MONOTONIC) + lookAgainAfter, 0,
                                    [this](fcitx::EventSourceTime* source, std::uint64_t) {
                                      if (!watch()) {
                                        source->setNextInterval(lookAgainAfter);
                                        source->setOneShot();
                                        return true;
                                      }
                                      // Written before anything watched it, perhaps.
                                      reload();
                                      return true;
                                    });
  }
  take(readSnapshot(file_));
}

SettingsFileWatcher::~SettingsFileWatcher() {
  if (reader_.joinable()) reader_.join();
  dispatcher_.detach();
}

bool SettingsFileWatcher::watch() {
  constexpr std::uint32_t events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
  if (inotify_add_watch(inotify_.fd(), file_.parent_path().c_str(), events) < 0) return false;
  notifications_ = loop_.addIOEvent(inotify_.fd(), fcitx::IOEventFlag::In,
                                    [this](fcitx::EventSourceIO*, int, fcitx::IOEventFlags) { return notified(); });
  return true;
}

bool SettingsFileWatcher::notified() {
  alignas(inotify_event) char buffer[4096];
  const std::string name = file_.filename().string();
  bool ours = false;
  for (ssize_t length; (length = read(inotify_.fd(), buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && name == event->name) ours = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (ours) reload();
  return true;
}

void SettingsFileWatcher::reload() {
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  if (reader_.joinable()) reader_.join();  // finished: it handed its snapshot over
  reader_ = std::thread([this, file = file_] {
    auto snapshot = readSnapshot(file);
    dispatcher_.schedule([this, snapshot = std::move(snapshot)]() mutable {
      reading_ = false;
      take(std::move(snapshot));
      if (std::exchange(readAgain_, false)) reload();
    });
  });
}

void SettingsFileWatcher::take(std::shared_ptr<SettingsSnapshot> snapshot) {
  if (snapshot) current_ = std::move(snapshot);
}

}  // namespace dotaru
