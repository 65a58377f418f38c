#include "DotaruCore/JsonFileStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "DotaruCore/BoundedFile.h"
#include "DotaruCore/BoundedJson.h"
#include "DotaruCore/JsonFileValues.h"

namespace dotaru {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string systemError(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes its descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Makes a rename or a new entry in a folder survive a power loss.
void syncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

fs::path folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Follows a chain of symbolic links to the file it ends at (the path itself when it is no link),
// so that a write replaces that file and keeps the links.
std::string finalTarget(const fs::path& file, fs::path& target) {
  target = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return {};
    const fs::path next = fs::read_symlink(target, error);
    if (error) return "cannot follow the link " + target.string() + ": " + error.message();
    target = next.is_absolute() ? next : folderOf(target) / next;
  }
  return "too many levels of links at " + file.string();
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return stamp;
}

// Renames the file to a name no other file has, so nothing is ever overwritten; `moved` is that name.
std::string moveAside(const fs::path& file, fs::path& moved) {
  const std::string base = file.string() + ".unreadable-" + utcStamp();
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    int result = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without no-replace renames: a hard link refuses to overwrite too.
      result = ::link(file.c_str(), target.c_str());
      if (result == 0) ::unlink(file.c_str());
    }
    if (result == 0) {
      syncFolder(folderOf(file));
      moved = target;
      return {};
    }
    if (errno != EEXIST) return systemError("cannot move aside the unreadable", file);
  }
  return "cannot find a free name to move aside " + file.string();
}

// Creates the folder and any missing parents, readable by the user only.
std::string ensureFolder(const fs::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return {};
  if (folder.has_parent_path() && folder.parent_path() != folder)
    if (auto error = ensureFolder(folder.parent_path()); !error.empty()) return error;
  if (::mkdir(folder.c_str(), 0700) != 0) {
    if (errno == EEXIST) return {};
    return systemError("cannot create the folder", folder);
  }
  ::chmod(folder.c_str(), 0700);  // whatever the umask
  syncFolder(folderOf(folder));
  return {};
}

// Temporary files left by a writer that was killed; only called under the lock, when no other
// writer can be using one.
void removeStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folderOf(file), error)) {
    if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
  }
}

std::string writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// `file` is never a link here: the caller passes the link's final target.
std::string replaceAtomically(const fs::path& file, std::string_view contents) {
  std::string temporary = file.string() + ".tmp-XXXXXX";
  const int raw = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (raw < 0) return systemError("cannot create a temporary file next to", file);
  std::string error;
  {
    Descriptor fd(raw);
    if (::fchmod(fd.get(), 0600) != 0) error = std::strerror(errno);
    if (error.empty()) error = writeAll(fd.get(), contents);
    if (error.empty() && ::fsync(fd.get()) != 0) error = std::strerror(errno);
  }
  if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return "cannot write " + file.string() + ": " + error;
  }
  syncFolder(folderOf(file));
  return {};
}

// An exclusive lock on "<file>.lock", held while the descriptor lives; an invalid descriptor when
// it cannot be had. The lock file is never removed: that would let two writers lock two files.
Descriptor lockFile(const fs::path& file, std::string& error) {
  const fs::path lockPath = file.string() + ".lock";
  Descriptor fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd) {
    error = systemError("cannot open the lock file", lockPath);
    return fd;
  }
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error = systemError("cannot lock", lockPath);
    return Descriptor(-1);
  }
  return fd;
}

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

}  // namespace

JsonFileStore::JsonFileStore() : JsonFileStore(defaultPath()) {}

JsonFileStore::JsonFileStore(fs::path file) : JsonFileStore(std::move(file), BoundedFile::read) {}

JsonFileStore::JsonFileStore(fs::path file, ReadFile readFile)
    : file_(std::move(file)), readFile_(std::move(readFile)) {
  load();
}

JsonFileStore::Read JsonFileStore::readObject(const fs::path& file, json& out, std::string& error) const {
  std::string text;
  switch (readFile_(file, text, error)) {
    case BoundedFile::Read::whole: break;
    case BoundedFile::Read::absent: return Read::absent;
    case BoundedFile::Read::failed: return Read::failed;
  }
  auto parsed = BoundedJson::parse(text, &error);
  if (!parsed || !parsed->is_object()) {
    if (parsed) error = "it holds no JSON object";
    return Read::invalid;
  }
  out = std::move(*parsed);
  return Read::object;
}

void JsonFileStore::load() {
  json loaded;
  std::string error;
  Read read = readObject(file_, loaded, error);
  if (read == Read::invalid) {
    // Checked again under the lock: another process may have just replaced the file.
    error.clear();
    if (const Descriptor lock = lockFile(file_, error)) {
      read = readObject(file_, loaded, error);
      if (read == Read::invalid) error = moveUnreadableAside(file_, error, true);
    }
  }
  unread_ = read == Read::failed;
  if (read == Read::object) values_ = std::move(loaded);
  lastError_ = error;
}

void JsonFileStore::retryLoad() const {
  // Once defaults were answered, the run stays on them: mixing in the file now would give a
  // view that is neither.
  if (!unread_ || answeredUnread_) return;
  json loaded;
  std::string error;
  const Read read = readObject(file_, loaded, error);
  if (read == Read::failed) {
    lastError_ = error;
    answeredUnread_ = true;
    return;
  }
  // A file broken meanwhile is moved aside by the next write, under the lock.
  unread_ = false;
  lastError_.clear();
  if (read == Read::object) values_ = std::move(loaded);
}

fs::path JsonFileStore::defaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path base = config && *config == '/' ? fs::path(config) : homeFolder() / ".config";
  return base / "dotaru" / "settings.json";
}

std::optional<KeyValueStore::Value> JsonFileStore::object(std::string_view key) const {
  retryLoad();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return JsonFileValues::valueOf(*found);
}

std::optional<KeyValueStore::Data> JsonFileStore::data(std::string_view key) const {
  retryLoad();
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return JsonFileValues::dataOf(*found);
}

void JsonFileStore::setBool(std::string_view key, bool value) { write(key, json(value)); }

void JsonFileStore::setData(std::string_view key, std::optional<Data> value) {
  if (!value) return write(key, std::nullopt);
  write(key, JsonFileValues::fromData(*value));
}

void JsonFileStore::write(std::string_view key, const std::optional<json>& value) {
  // Memory first, so that reads see the change even when the disk refuses it.
  if (value) values_[std::string(key)] = *value;
  else values_.erase(std::string(key));
  if (answeredUnread_) {
    lastError_ = "changes are not saved in this run: " + file_.string() +
                 " could not be read when its values were first needed, and writing now could replace them";
    return;
  }
  lastError_ = persist(key, value);
}

std::string JsonFileStore::persist(std::string_view key, const std::optional<json>& value) {
  if (auto error = ensureFolder(folderOf(file_)); !error.empty()) return error;
  std::string error;
  const Descriptor lock = lockFile(file_, error);
  if (!lock) return error;
  fs::path target;
  if (error = finalTarget(file_, target); !error.empty()) return error;
  if (error = ensureFolder(folderOf(target)); !error.empty()) return error;
  removeStaleTemporaries(target);

  // Other processes may have written since: start from what the file holds now.
  json current;
  switch (readObject(target, current, error)) {
    case Read::object: break;
    case Read::absent: current = json::object(); break;
    case Read::invalid:
      if (error = moveUnreadableAside(target, error, false); !error.empty()) return error;
      current = json::object();
      break;
    case Read::failed: return error;  // the file stays as it is until it can be read
  }
  unread_ = false;
  if (value) current[std::string(key)] = *value;
  else current.erase(std::string(key));
  values_ = std::move(current);
  const std::string contents = values_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  // A file no reader would take back would hide every value in it at the next start.
  if (contents.size() > BoundedFile::maxBytes)
    return "cannot write " + target.string() + ": the settings would take more than " +
           std::to_string(BoundedFile::maxBytes >> 20) + " MiB";
  return replaceAtomically(target, contents);
}

std::string JsonFileStore::moveUnreadableAside(const fs::path& file, const std::string& reason, bool atStart) {
  fs::path target;
  fs::path copy;
  if (auto error = finalTarget(file, target); !error.empty()) return error;
  if (auto error = moveAside(target, copy); !error.empty()) return error;
  setAside_ = SetAside{copy, reason, atStart};
  return {};
}

}  // namespace dotaru
