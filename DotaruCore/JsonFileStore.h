#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "DotaruCore/BoundedFile.h"
#include "DotaruCore/KeyValueStore.h"

namespace dotaru {

// The store the application uses: every key in one JSON file, by default
// $XDG_CONFIG_HOME/dotaru/settings.json.
//
// The file is a JSON object with one member per key:
//   a Boolean is true or false;
//   data is an object {"data": "<the bytes in base64, standard alphabet, padded>"};
//   anything else found there (texts, numbers, other objects) is kept as it is and read as Other.
//
// A write locks "<file>.lock" (flock), reads the file again, changes its one key, writes the
// whole to a temporary file in the same folder, flushes it, renames it over the file and flushes
// the folder. So a crash leaves the old file or the new one, and processes writing at the same
// time keep each other's keys. The file is made 0600 and folders created for it 0700: the
// dictionary is private.
//
// A file read completely that is not a JSON object (invalid JSON or UTF-8, nesting deeper than
// BoundedJson allows, no object) is never overwritten: it is renamed
// "<file>.unreadable-<UTC time>" (for example settings.json.unreadable-20261216T064512Z), the
// store starts empty and setAside says where the file went and why.
//
// A file that cannot be opened or read (too many open files, no permission, an I/O error, larger
// than BoundedFile::maxBytes, or no regular file at all: a FIFO, a device) is left where it is
// and lastError says why; no write touches it until it has been read. Reading never blocks. The first
// read of a value and every write try to read it again. Once a value has been answered from
// defaults, the program's view is built on them and writing any key could replace the user's
// saved collections with near-empty ones: the store then keeps changes in memory only, for the
// rest of the run.
//
// When the file is a symbolic link (settings kept in another folder), writes go to the link's
// final target, atomically next to it, and the link stays.
class JsonFileStore : public KeyValueStore {
 public:
  // Reads a whole file into bytes, as BoundedFile::read does.
  using ReadFile =
      std::function<BoundedFile::Read(const std::filesystem::path& file, std::string& bytes, std::string& error)>;

  // A file that held no JSON object, renamed out of the way.
  struct SetAside {
    std::filesystem::path copy;  // its name now
    std::string reason;          // what is wrong in it
    // Found at construction, so the program started from defaults; otherwise found broken by a
    // write, which then wrote a new file.
    bool atStart = true;
  };

  JsonFileStore();
  explicit JsonFileStore(std::filesystem::path file);
  // The same, reading the file through the given function (tests inject failures here).
  JsonFileStore(std::filesystem::path file, ReadFile readFile);

  // $XDG_CONFIG_HOME/dotaru/settings.json, or ~/.config/dotaru/settings.json when that variable
  // is unset, empty or relative.
  static std::filesystem::path defaultPath();

  const std::filesystem::path& path() const { return file_; }
  // What went wrong with the last read or write, or empty. A failed write is still seen by reads.
  const std::string& lastError() const { return lastError_; }
  // The file this run last moved aside, if any: at construction, or by a write that found the
  // file broken since.
  const std::optional<SetAside>& setAside() const { return setAside_; }

  // Answered from what was read at construction or at the last write (or, while the file could
  // not be read, from a new attempt to read it).
  std::optional<Value> object(std::string_view key) const override;
  std::optional<Data> data(std::string_view key) const override;
  void setBool(std::string_view key, bool value) override;
  void setData(std::string_view key, std::optional<Data> value) override;

 private:
  enum class Read { object, absent, invalid, failed };

  Read readObject(const std::filesystem::path& file, nlohmann::json& out, std::string& error) const;
  void load();
  void retryLoad() const;
  void write(std::string_view key, const std::optional<nlohmann::json>& value);
  std::string persist(std::string_view key, const std::optional<nlohmann::json>& value);
  // Moves the unreadable file (a link's final target) aside; returns why it could not.
  std::string moveUnreadableAside(const std::filesystem::path& file, const std::string& reason, bool atStart);

  std::filesystem::path file_;
  ReadFile readFile_;
  mutable nlohmann::json values_ = nlohmann::json::object();
  mutable std::string lastError_;
  std::optional<SetAside> setAside_;
  // The file could not be opened or read yet: nothing may replace it.
  mutable bool unread_ = false;
  // A value was answered while unread_: the program's view is built on defaults.
  mutable bool answeredUnread_ = false;
};

}  // namespace dotaru
