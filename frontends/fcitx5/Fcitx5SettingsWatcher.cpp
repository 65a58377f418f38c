#include "frontends/fcitx5/Fcitx5SettingsWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include <fcitx-utils/log.h>

#include "frontends/core/SettingsReload.h"

namespace dotaru {
namespace {

constexpr std::uint64_t lookAgainAfter = 2'000'000;  // µs, while the folder is missing

}  // namespace

Fcitx5SettingsWatcher::Fcitx5SettingsWatcher(fcitx::EventLoop& loop, SettingsReload& reload)
    : loop_(loop), reload_(reload) {
  dispatcher_.attach(&loop_);
  reload_.setStartRead([this] { startRead(); });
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
                                      reload_.changed({});  // written before anything watched it, perhaps
                                      return true;
                                    });
  }
  reload_.readNow();
}

Fcitx5SettingsWatcher::~Fcitx5SettingsWatcher() {
  reload_.setStartRead({});
  if (reader_.joinable()) reader_.join();
  dispatcher_.detach();
}

bool Fcitx5SettingsWatcher::watch() {
  constexpr std::uint32_t events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
  if (inotify_add_watch(inotify_.fd(), reload_.file().parent_path().c_str(), events) < 0) return false;
  notifications_ = loop_.addIOEvent(inotify_.fd(), fcitx::IOEventFlag::In,
                                    [this](fcitx::EventSourceIO*, int, fcitx::IOEventFlags) { return notified(); });
  return true;
}

bool Fcitx5SettingsWatcher::notified() {
  alignas(inotify_event) char buffer[4096];
  for (ssize_t length; (length = read(inotify_.fd(), buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) reload_.changed(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

void Fcitx5SettingsWatcher::startRead() {
  if (reader_.joinable()) reader_.join();  // finished: it handed its snapshot over
  reader_ = std::thread([this, file = reload_.file()] {
    std::string error;
    auto snapshot = SettingsSnapshot::read(file, error);
    dispatcher_.schedule([this, snapshot = std::move(snapshot), error]() mutable {
      reload_.finished(std::move(snapshot), error);
    });
  });
}

}  // namespace dotaru
