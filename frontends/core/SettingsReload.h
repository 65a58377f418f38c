#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/core/SettingsSnapshot.h"

namespace dotaru {

// The settings the input method applies: read at start, read again whenever the file changes.
// The framework watches the folder (the tray replaces the file by renaming a new one over it) and
// runs each read off its loop; the new snapshot replaces the old one on the loop, between keys. A
// change while a read runs is read again after it; a read that fails keeps what was read before.
class SettingsReload {
 public:
  // Starts a read of file() off the loop; its result comes back through finished(), on the loop.
  using StartRead = std::function<void()>;
  using Warn = std::function<void(const std::string& message)>;

  SettingsReload(std::filesystem::path file, Warn warn);

  // The first read, at once: before any key, while nothing else runs.
  void readNow();
  void setStartRead(StartRead startRead) { startRead_ = std::move(startRead); }
  // The watched folder changed: its entry `name` (empty: the folder itself, found at last).
  void changed(std::string_view name);
  void finished(std::optional<SettingsSnapshot> snapshot, const std::string& error);

  const SettingsSnapshot& current() const { return *current_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void take(std::optional<SettingsSnapshot> snapshot, const std::string& error);

  std::filesystem::path file_;
  Warn warn_;
  StartRead startRead_;
  std::shared_ptr<const SettingsSnapshot> current_;
  bool reading_ = false;
  bool readAgain_ = false;  // the file changed while it was being read
};

}  // namespace dotaru
